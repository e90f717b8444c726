/*
 * A floating editor for one StateNode. It paints its own title bar, close box, resize grip and
 * numbered page buttons, and switches between custom, scale and settings pages. The constructor
 * builds the scale and settings pages at once and registers with the nearest DialogHost ancestor;
 * the custom page is built on first show, using the overridable createCustomWidget. A mouse press
 * is checked against the close box, the page buttons, the title band and the grip, in that order.
 * Update events handed over from other threads reach the custom page through customEvent, and
 * m_closing keeps the block from being told of a close twice.
 */
#include "programs/dialogs/NodeDialog.h"

#include "platform/Clock.h"
#include "platform/ThreadHandOver.h"
#include "programs/canvas/EditorGeometry.h"
#include "programs/dialogs/CustomWidget.h"
#include "programs/dialogs/DialogHost.h"
#include "programs/dialogs/NodeDialogUpdateEvent.h"
#include "programs/dialogs/ScaleWidget.h"
#include "programs/dialogs/SettingsWidget.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/StateNode.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// When set through setAttentionClock, it replaces the system clock for blink timing; null means
// systemClock().
Clock* attentionClock = nullptr;

Clock& attentionTime()
{
    return attentionClock ? *attentionClock : systemClock();
}

const QColor titleColor(42, 102, 201);
// Colour toggles per attention run. The count is even, so the title ends in the state it started
// from.
const int attentionBlinks = 4;

} // namespace

NodeDialog::NodeDialog(QWidget* view, StateNode* node, QList<int> pages) : QWidget(view), m_node(node), m_view(view)
{
    setObjectName(QStringLiteral("NodeDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    // An empty list means all three pages.
    if (pages.isEmpty())
        pages = {CustomPage, ScalePage, SettingsPage};
    m_pageCount = int(pages.size());
    int index = 0;
    // Pages are set up in ascending kind order from CustomPage to SettingsPage, whatever order the
    // list gives, and get consecutive indices. For example, {SettingsPage, CustomPage} gives the
    // custom page button 1 and settings button 2.
    for (int kind = CustomPage; kind <= SettingsPage; ++kind) {
        if (pages.contains(kind))
            setUpPage(kind, index++);
    }
    setWindowTitle(node->type()->name());
    for (int i = 0; i < m_pageCount; ++i)
        m_pageButtonRects.append(QRect(QPoint(3, 21 + 12 * i), QPoint(12, 30 + 12 * i)));
    setMouseTracking(true);
    setMinimumSize(6 * gridSize, 3 * gridSize);
    if (DialogHost* area = host())
        area->addDialog(this);
    node->setModified();
    m_attentionTimer = new QTimer(this);
    connect(m_attentionTimer, &QTimer::timeout, this, &NodeDialog::attentionTimerTimeout);
}

// A dialog deleted with its parent, without a close, still lets its block forget it.
NodeDialog::~NodeDialog()
{
    if (!m_closing)
        m_node->dialogClosed();
}

void NodeDialog::setUpPage(int kind, int index)
{
    // Links the button index to the kind; the first page set up becomes the current one.
    m_pageKinds.insert(index, kind);
    if (m_currentPage == NoPage)
        m_currentPage = kind;
    QWidget* page = nullptr;
    if (kind == ScalePage) {
        auto* scale = new ScaleWidget(this, m_node);
        connect(scale, &ScaleWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
        page = scale;
    } else if (kind == SettingsPage) {
        auto* settings = new SettingsWidget(this, m_node);
        connect(settings, &SettingsWidget::nodeNameChanged, this, &NodeDialog::nodeNameChanged_Slot);
        connect(settings, &SettingsWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
        page = settings;
    }
    if (page) {
        page->hide();
        page->move(pageOrigin);
    }
    // A null custom entry means the page is wanted but not yet built; showEvent tells this apart
    // from having no entry at all.
    m_pageWidgets.insert(kind, page); // the custom page is built on the first show
}

QWidget* NodeDialog::createCustomWidget(QWidget*)
{
    // By default there is no custom content, so the custom page holds only the subtype selector,
    // if there is one.
    return nullptr;
}

void NodeDialog::setNodeModified()
{
    m_node->setModified();
}

int NodeDialog::setSlotCount(int side, int n)
{
    // A negative n is clamped to 0; the count the node reports back is returned, and the scale
    // page is refilled to match.
    const int count = int(m_node->setSlotCount(side, unsigned(std::max(n, 0))));
    rebuildScalePage();
    return count;
}

void NodeDialog::rebuildScalePage()
{
    if (auto* scale = qobject_cast<ScaleWidget*>(pageWidget(ScalePage)))
        scale->fill();
}

void NodeDialog::resizeForPage(int w, int h)
{
    // Adds the frame around the page: 20 px of width and 25 px of height, so a 200x100 page asks
    // for 220x125 before snapping.
    resizeWidgetToGrid(this, w + 20, h + 25, false);
}

void NodeDialog::setAttentionClock(Clock* clock)
{
    attentionClock = clock;
}

void NodeDialog::showAttention()
{
    show();
    // Clears only the minimized flag and keeps the other window-state flags.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    setFocus();
    if (DialogHost* area = host())
        area->ensureDialogVisible(this);
    // A restart while blinking goes on from the blinks already done.
    m_attentionStart = attentionTime().now() - m_attentionTicks * attentionInterval;
    m_attentionTimer->start(attentionInterval);
}

bool NodeDialog::isAttentionRunning() const
{
    return m_attentionTimer->isActive();
}

// Counts the blinks by the clock rather than by timeouts, to the nearest interval, so
// a late or early timer neither skips nor repeats one.
void NodeDialog::attentionTimerTimeout()
{
    const auto elapsed = attentionTime().now() - m_attentionStart;
    // Rounds to the nearest interval: 1.6 intervals elapsed gives due 2, while 1.4 gives 1.
    const long long due = (elapsed + attentionInterval / 2) / attentionInterval;
    // Catches up on every blink that is due. With the count already at 4, the next due step resets
    // it and stops the timer, which also ends the loop.
    while (m_attentionTimer->isActive() && due > m_attentionTicks) {
        if (m_attentionTicks < attentionBlinks) {
            ++m_attentionTicks;
            m_flash = !m_flash;
        } else {
            m_attentionTicks = 0;
            m_attentionTimer->stop();
        }
    }
    // Only the title bar is repainted.
    update(m_title);
}

void NodeDialog::showPage(int kind)
{
    // An unknown kind or an unbuilt custom page leaves everything unchanged.
    QWidget* page = pageWidget(kind);
    if (!page)
        return;
    m_currentPage = kind;
    for (QWidget* each : std::as_const(m_pageWidgets)) {
        if (each)
            each->hide();
    }
    // The page's own size is taken first: applying the new minimum may resize the
    // dialog, and with it the page. The minimum goes before the resize, so that a
    // smaller page can shrink the dialog.
    const QSize pageSize = page->size();
    const QSize hint = page->minimumSizeHint().expandedTo(page->minimumSize());
    // For example, a hint of 150x80 becomes 170x105 before it is rounded up to the grid; the
    // minimum never drops below 6x3 grid cells.
    const QPoint minimum = snapToGrid(QPoint(hint.width() + 20, hint.height() + 25), gridSize, true);
    setMinimumSize(std::max(minimum.x(), 6 * gridSize), std::max(minimum.y(), 3 * gridSize));
    resizeWidgetToGrid(this, pageSize.width() + 20, pageSize.height() + 25, true);
    // The page fills the dialog inside the frame, 20 px narrower and 25 px shorter.
    page->resize(width() - 20, height() - 25);
    page->show();
    update();
}

void NodeDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With no custom page at all, the current page is shown at once. A null custom entry is built
    // now, which also shows it. A custom page that already exists leaves the shown page as it is.
    if (!m_pageWidgets.contains(CustomPage)) {
        showPage(m_currentPage);
        return;
    }
    if (m_pageWidgets.value(CustomPage))
        return;
    buildCustomPage();
}

void NodeDialog::buildCustomPage()
{
    auto* page = new CustomWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("layout"));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    const NodeType* type = m_node->type();
    // A selector is added only when there is more than one subtype; its item index is the subtype
    // number.
    if (type->subtypeCount() > 1) {
        m_subTypeSelector = new QComboBox(page);
        m_subTypeSelector->setObjectName(QStringLiteral("subTypeSelector"));
        m_subTypeSelector->setEditable(false);
        for (unsigned i = 0; i < type->subtypeCount(); ++i)
            m_subTypeSelector->addItem(type->subtypeName(i));
        m_subTypeSelector->setCurrentIndex(int(type->subtype()));
        connect(m_subTypeSelector, &QComboBox::activated, this, &NodeDialog::subTypeSelected_Slot);
        layout->addWidget(m_subTypeSelector);
        const QSize combo = m_subTypeSelector->sizeHint();
        page->setMinimumSize(combo.width() + 12, combo.height() + 12);
    }
    if (QWidget* custom = createCustomWidget(page))
        layout->addWidget(custom);
    // The layout's size hint becomes the page's own size, which showPage then reads to size the
    // dialog.
    page->setMinimumSize(layout->sizeHint());
    page->resize(layout->sizeHint());
    m_pageWidgets.insert(CustomPage, page);
    page->move(pageOrigin);
    connect(page, &CustomWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
    showPage(CustomPage);
}

void NodeDialog::fitCustomPage()
{
    QWidget* page = pageWidget(CustomPage);
    // There is nothing to fit until the custom page has been built with its layout.
    if (!page || !page->layout())
        return;
    const QSize hint = page->layout()->sizeHint();
    page->setMinimumSize(hint);
    page->resize(hint);
    // The dialog is resized only when the custom page is the one being shown.
    if (m_currentPage == CustomPage)
        showPage(CustomPage);
}

void NodeDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A page not shown yet keeps its own size, which showPage reads.
    QWidget* page = pageWidget(m_currentPage);
    if (page && !page->isHidden())
        page->resize(width() - 20, height() - 25);
    // The frame areas answer presses even before the first paint.
    updateLayoutRects();
    update();
}

void NodeDialog::updateLayoutRects()
{
    // The fixed sizes are set on the first call: title height, an 8x8 grip and an 11x11 close box.
    // Later calls only reposition them against the current width and height.
    if (m_firstLayout) {
        m_title = QRect(QPoint(1, 1), QPoint(width() - 1, 19));
        m_grip = QRect(0, 0, 8, 8);
        m_closeBox = QRect(0, 0, 11, 11);
        m_firstLayout = false;
    }
    m_title.setRight(width() - 1);
    m_grip.moveBottomRight(QPoint(width(), height()));
    // The close box's top-right corner sits 3 px in from the right edge and 5 px down.
    m_closeBox.moveTopRight(QPoint(width() - 3, 5));
}

void NodeDialog::paintEvent(QPaintEvent*)
{
    updateLayoutRects();
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(QRect(1, 1, width() - 2, height() - 2));
    // The title fills red while a blink is on.
    painter.fillRect(m_title, m_flash ? QColor(Qt::red) : titleColor);
    painter.drawRect(m_title.adjusted(0, 0, -1, -1));
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSize(8);
    painter.setFont(captionFont);
    // The caption stops 18 px short of the right edge, leaving room for the close box.
    painter.drawText(QRect(QPoint(4, 3), QPoint(width() - 18, 17)), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    painter.fillRect(m_grip, Qt::black);
    const int l = m_closeBox.left(), t = m_closeBox.top(), r = m_closeBox.right(), b = m_closeBox.bottom();
    // Three parallel strokes for each diagonal draw a thick X in the close box.
    painter.drawLine(l + 2, b - 3, r - 2, t + 1);
    painter.drawLine(l + 2, b - 2, r - 1, t + 1);
    painter.drawLine(l + 3, b - 2, r - 1, t + 2);
    painter.drawLine(l + 3, t + 2, r - 1, b - 2);
    painter.drawLine(l + 2, t + 2, r - 1, b - 1);
    painter.drawLine(l + 2, t + 3, r - 2, b - 1);
    // Buttons are numbered from 1; the button whose kind is current is drawn green.
    for (int i = 0; i < m_pageButtonRects.size(); ++i)
        drawPageButton(painter, m_pageButtonRects.at(i), m_pageKinds.value(i) == m_currentPage, i + 1);
}

void NodeDialog::drawPageButton(QPainter& painter, const QRect& rect, bool current, int number) const
{
    painter.setPen(current ? Qt::black : Qt::darkGray);
    painter.setBrush(current ? QColor(Qt::green) : QColor(Qt::lightGray));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(6);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter, QString::number(number));
    painter.setBrush(Qt::NoBrush);
}

void NodeDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_closeBox.contains(at)) {
        close();
        return;
    }
    for (int i = 0; i < m_pageButtonRects.size(); ++i) {
        if (m_pageButtonRects.at(i).contains(at)) {
            showPage(m_pageKinds.value(i));
            return;
        }
    }
    // Pressing in the title band starts a move and remembers the grab point, which dragTo keeps
    // under the pointer.
    if (at.y() < titleHeight) {
        setCursor(Qt::SizeAllCursor);
        m_pressPosition = at;
        m_dragMode = Moving;
    } else if (m_grip.contains(at, true)) {
        m_dragMode = Resizing;
        setCursor(Qt::SizeFDiagCursor);
    } else {
        m_dragMode = NotDragging;
    }
    // Any press brings the dialog to the front, including a press that starts no drag.
    raise();
}

void NodeDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    switch (m_dragMode) {
    case Moving:
        dragTo(at);
        m_node->setModified();
        // Only a move sets this, so the host's drop runs after a move but not after a resize.
        m_dragged = true;
        break;
    case Resizing:
        // Local coordinates, so the bottom-right corner follows the pointer, snapped with up
        // false.
        resizeWidgetToGrid(this, at.x(), at.y(), false);
        m_node->setModified();
        break;
    // When no drag is in progress, hovering only updates the cursor over the grip.
    default: setCursor(m_grip.contains(at, true) ? Qt::SizeFDiagCursor : Qt::ArrowCursor); break;
    }
}

// Without a dialog area to show an outline, the dialog itself follows on the grid.
void NodeDialog::dragTo(const QPoint& mouse)
{
    if (DialogHost* area = host()) {
        area->dragDialog(this, mouse.x(), mouse.y(), m_pressPosition.x(), m_pressPosition.y());
        return;
    }
    // Keeps the grab point under the pointer, then clamps to the parent. If the dialog is wider or
    // taller than the parent, the limit on that axis is 0.
    QPoint target = pos() - m_pressPosition + mouse;
    if (QWidget* parent = parentWidget()) {
        target.setX(std::clamp(target.x(), 0, std::max(0, parent->width() - width())));
        target.setY(std::clamp(target.y(), 0, std::max(0, parent->height() - height())));
    }
    move(snapToGrid(target, gridSize));
}

void NodeDialog::mouseReleaseEvent(QMouseEvent*)
{
    if (m_dragged) {
        m_dragged = false;
        if (DialogHost* area = host())
            area->dropDialog(this);
    }
    m_dragMode = NotDragging;
    setCursor(Qt::ArrowCursor);
}

void NodeDialog::mouseDoubleClickEvent(QMouseEvent*)
{
    m_node->startAttention();
}

void NodeDialog::mouseEnter_Slot()
{
    setCursor(Qt::ArrowCursor);
}

void NodeDialog::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    currentHelpContext = m_node->type()->helpId();
}

void NodeDialog::customEvent(QEvent* event)
{
    // Every custom event goes to receiveHandOver first; only update events then act, and not once
    // closing has begun.
    receiveHandOver(event);
    if (event->type() != NodeDialogUpdateEvent::eventType || m_closing)
        return;
    QWidget* page = pageWidget(CustomPage);
    if (!page)
        return;
    // The event's id goes out with the signal, and then the custom page is repainted.
    emit updateCustomWidget(static_cast<NodeDialogUpdateEvent*>(event)->id());
    page->update();
}

void NodeDialog::subTypeSelected_Slot(int index)
{
    m_node->setSubtype(index);
    m_node->setModified();
    currentHelpContext = m_node->type()->helpId();
    rebuildScalePage();
    emit subTypeChanged(index);
}

void NodeDialog::nodeNameChanged_Slot()
{
    setWindowTitle(m_node->type()->name());
    m_node->setModified();
    update(m_title);
}

void NodeDialog::closeEvent(QCloseEvent* event)
{
    m_node->setModified();
    // Set before the block is told, so the deletion that follows a close (WA_DeleteOnClose) does
    // not report it again from the destructor.
    m_closing = true;
    leaveHost();
    m_node->dialogClosed();
    event->accept();
}

void NodeDialog::closeForBlockDeletion()
{
    // The block is not told here; the dialog only leaves its host and is deleted at once.
    m_closing = true;
    leaveHost();
    delete this;
}

void NodeDialog::leaveHost()
{
    if (DialogHost* area = host())
        area->removeDialog(this);
}

DialogHost* NodeDialog::host() const
{
    // Walks from the view up the parent chain and returns the first DialogHost found, or null if
    // there is none, in which case callers fall back to their own handling.
    for (QWidget* up = m_view; up; up = up->parentWidget()) {
        if (auto* area = dynamic_cast<DialogHost*>(up))
            return area;
    }
    return nullptr;
}
