/*
 * Implements the library's block button. It paints only its background and label, turns grey while
 * hovered and white otherwise, and sets helpContextId from its NodeType on entry. Moving the mouse
 * past the button's edge with a button held packs the NodeType's bytes under NodeType::mimeType
 * into a QDrag. It then hands that drag to one shared runner, which by default executes a copy
 * drag and which setDragRunner can replace.
 */
#include "app/library/ToolButton.h"

#include "app/core/AppGlobals.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
// A function-local static, so it is built on first use. It is shared by every ToolButton, so
// setDragRunner changes the drag for all of them at once.
ToolButton::DragRunner& dragRunner()
{
    static ToolButton::DragRunner runner = [](QDrag* drag) { return drag->exec(Qt::CopyAction); };
    return runner;
}
} // namespace

ToolButton::ToolButton(QWidget* parent, const NodeType& type) : QToolButton(parent), m_type(type)
{
    setFont(QFont(applicationFontFamily, 8));
    setAutoFillBackground(true);
    setBackground(Qt::white);
}

void ToolButton::setDragRunner(DragRunner runner)
{
    // An empty runner brings back the default copy drag, so the call in mouseMoveEvent always has
    // a callable to invoke.
    dragRunner() = runner ? std::move(runner) : [](QDrag* drag) { return drag->exec(Qt::CopyAction); };
}

void ToolButton::setBackground(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, colour);
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::ButtonText, Qt::black);
    setPalette(colours);
}

void ToolButton::enterEvent(QEnterEvent* event)
{
    // The hover colour is undone by leaveEvent, which sets the background back to white.
    setBackground(QColor(216, 220, 225));
    // F1 then opens the page of the block under the mouse.
    helpContextId = m_type.helpId();
    QToolButton::enterEvent(event);
}

void ToolButton::leaveEvent(QEvent* event)
{
    setBackground(Qt::white);
    QToolButton::leaveEvent(event);
}

void ToolButton::paintEvent(QPaintEvent*)
{
    // Only icon and text: the button stays flat but for its background.
    QStylePainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Clearing these flags keeps the style from drawing a pressed, raised or focus frame around
    // the label.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_HasFocus);
    option.rect = rect();
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

void ToolButton::mouseMoveEvent(QMouseEvent* event)
{
    // A move with no button held starts nothing, and neither does any move while the pointer is
    // still inside the button. So a drag begins only once the cursor crosses the edge.
    if (event->buttons() == Qt::NoButton || rect().contains(event->position().toPoint()))
        return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(NodeType::mimeType), m_type.toByteArray());
    drag->setMimeData(data);
    drag->setPixmap(icon().pixmap(iconSize()));
    // The drop result the runner returns is ignored. The drag is parented to this button and
    // carries the mime data to the drop target.
    dragRunner()(drag);
    // The drag swallowed the release; without this the button stays pressed.
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), Qt::LeftButton,
                        Qt::NoButton, event->modifiers());
    mouseReleaseEvent(&release);
    setDown(false);
}
