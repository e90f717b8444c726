/*
 * Tab bar for the open documents. It keeps a list of documents and a list of shared dial pixmaps
 * in step with its tabs, so one index finds the tab, its document and its dial. Each tab's icon
 * holds that tab's dial, and updateClock redraws the dial in place and repaints the tab. Tabs are
 * painted by hand in a colour set by document kind, the labels are drawn by the style, and
 * tooltips show the file name.
 */
#include "app/tabs/ClockTabBar.h"

#include "programs/documents/StateBase.h"

#include <QHelpEvent>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>
#include <QtMath>

namespace {
// An icon that shows a pixmap as it is at each paint. Icons made from pixmaps copy them and
// cache every size drawn under the pixmap's identity, which changes with every redraw.
class ClockIconEngine : public QIconEngine
{
public:
    explicit ClockIconEngine(std::shared_ptr<QPixmap> dial) : m_dial(std::move(dial)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->drawPixmap(rect, *m_dial);
    }
    // Both pixmap requests return the dial at its own size, whatever size is asked for.
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return *m_dial; }
    QPixmap scaledPixmap(const QSize&, QIcon::Mode, QIcon::State, qreal) override { return *m_dial; }
    QIconEngine* clone() const override { return new ClockIconEngine(m_dial); }

private:
    std::shared_ptr<QPixmap> m_dial;
};
} // namespace

ClockTabBar::ClockTabBar(QWidget* parent) : QTabBar(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setDrawBase(false);
    setExpanding(false);
    setIconSize(QSize(16, 16));
    connect(this, &QTabBar::currentChanged, this, &ClockTabBar::tabSelected);
}

QString ClockTabBar::captionOf(StateBase* state)
{
    const QString caption = state->caption();
    if (!caption.isEmpty())
        return caption;
    // An empty caption falls back to the display name, with a star when the document is modified:
    // a modified "main" reads "main*".
    return state->displayName() + (state->isModified() ? QStringLiteral("*") : QString());
}

StateBase* ClockTabBar::currentState() const
{
    return stateAt(currentIndex());
}

StateBase* ClockTabBar::stateAt(int index) const
{
    return (index >= 0 && index < m_states.size()) ? m_states.at(index) : nullptr;
}

int ClockTabBar::indexOf(StateBase* state) const
{
    return static_cast<int>(m_states.indexOf(state));
}

void ClockTabBar::showState(StateBase* state)
{
    const int existing = indexOf(state);
    if (existing >= 0) {
        setCurrentIndex(existing);
        return;
    }
    // While addTab runs, it can emit currentChanged for the new tab; m_adding makes tabSelected
    // ignore that, and the selection is announced below instead.
    m_adding = true;
    m_states.append(state);
    m_clocks.append(std::make_shared<QPixmap>());
    const int index = addTab(captionOf(state));
    m_adding = false;
    setCurrentIndex(index);
    // Every dial is redrawn because the current tab changed, and with it the background colour of
    // two dials.
    for (StateBase* each : std::as_const(m_states))
        updateClock(each);
    Q_EMIT selectionChanged(state);
}

void ClockTabBar::removeState(StateBase* state)
{
    const int index = indexOf(state);
    if (index < 0)
        return;
    // The lists shrink before removeTab, so if removeTab moves the current index and reaches
    // tabSelected, the lookups there already see the shortened lists.
    m_states.removeAt(index);
    m_clocks.removeAt(index);
    removeTab(index);
    if (m_states.isEmpty())
        Q_EMIT selectionChanged(nullptr);
}

void ClockTabBar::updateCaption(StateBase* state)
{
    const int index = indexOf(state);
    if (index >= 0)
        setTabText(index, captionOf(state));
}

QColor ClockTabBar::tabColour(StateBase* state, bool current) const
{
    if (state->kind() == StateBase_t::Chart)
        return current ? m_currentBlueGreen : m_baseBlueGreen;
    return current ? m_currentBeige : m_baseBeige;
}

void ClockTabBar::drawClock(QPixmap& pixmap, StateBase* state, bool current) const
{
    // The dial is 16 logical pixels: at ratio 2 the pixmap is 32 by 32 device pixels but paints as
    // 16, and a ratio change makes a new pixmap.
    const qreal ratio = devicePixelRatioF();
    const QSize size = QSize(16, 16) * ratio;
    if (pixmap.size() != size)
        pixmap = QPixmap(size);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(tabColour(state, current));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(state->isRunning() ? QColor(Qt::green) : QColor(Qt::white));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    const unsigned cycles = static_cast<unsigned>(state->stepCount());
    painter.translate(8, 8);
    painter.save();
    // The long hand turns 7.2 degrees per cycle, a full turn every 50; the short hand turns 0.12
    // degrees, a full turn every 3000. At 125 cycles, the long hand points to 180 degrees and the
    // short hand to 15.
    painter.rotate((cycles % 50) * 7.2);
    painter.drawLine(QPointF(0, 0), QPointF(0, -5));
    painter.restore();
    painter.rotate(cycles * 0.12);
    painter.drawLine(QPointF(0, 0), QPointF(0, -4));
}

void ClockTabBar::updateClock(StateBase* state)
{
    const int index = indexOf(state);
    if (index < 0)
        return;
    const std::shared_ptr<QPixmap>& dial = m_clocks.at(index);
    drawClock(*dial, state, index == currentIndex());
    // The icon is set once per tab; later updates only repaint the tab's rect, since the icon
    // reads the shared dial at each paint.
    if (tabIcon(index).isNull())
        setTabIcon(index, QIcon(new ClockIconEngine(dial)));
    else
        update(tabRect(index));
}

void ClockTabBar::tabSelected(int index)
{
    if (m_adding)
        return;
    for (StateBase* each : std::as_const(m_states))
        updateClock(each);
    Q_EMIT selectionChanged(stateAt(index));
}

bool ClockTabBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = tabAt(help->pos());
        if (StateBase* state = stateAt(index))
            QToolTip::showText(help->globalPos(), state->fileName(), this, tabRect(index));
        else
            QToolTip::hideText();
        // Tooltip events are consumed even over empty space, where they hide any tooltip that is
        // showing.
        return true;
    }
    return QTabBar::event(event);
}

QSize ClockTabBar::tabSizeHint(int index) const
{
    // Room for the label's inset of 5 pixels at each side and 2 at top and bottom.
    return QTabBar::tabSizeHint(index) + QSize(10, 4);
}

void ClockTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        StateBase* state = stateAt(i);
        if (!state)
            continue;
        const bool current = i == currentIndex();
        const QRect r = tabRect(i);
        painter.fillRect(r, tabColour(state, current));
        // The current tab gets white top and left edges and a black right edge; the others get
        // only a darker-beige divider at their right.
        if (current) {
            painter.setPen(Qt::white);
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.drawLine(r.topLeft(), r.topRight());
            painter.setPen(Qt::black);
            painter.drawLine(r.topRight(), r.bottomRight());
        } else {
            painter.setPen(m_currentBeige);
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // The label is inset by the same amounts tabSizeHint adds, and focus is dropped so the
        // style draws no focus frame.
        option.rect = r.adjusted(5, 2, -5, -2);
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
}
