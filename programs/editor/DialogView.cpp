/*
 * A scroll area over a fixed square canvas, contentsSize on each side, on which node dialogs are
 * placed, with a list of the dialogs that belong to it. Dragging moves only a hollow outline, kept
 * on the canvas and snapped to the grid. dropDialog then moves the dialog to where the outline
 * stands, so it needs a dragDialog call before it. An added dialog starts at the top-left, and the
 * view scrolls to it if it is out of sight.
 */
#include "programs/editor/DialogView.h"

#include "programs/canvas/EditorGeometry.h"
#include "programs/dialogs/NodeDialog.h"

#include <QCursor>
#include <QFrame>
#include <QPalette>
#include <QRegion>
#include <QScrollBar>

DialogView::DialogView(QWidget* parent) : QScrollArea(parent)
{
    auto* contents = new QWidget();
    contents->setFixedSize(contentsSize, contentsSize);
    QPalette palette = contents->palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    contents->setPalette(palette);
    contents->setAutoFillBackground(true);
    setWidget(contents);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewport never grows past the canvas.
    viewport()->setMaximumSize(contentsSize, contentsSize);

    // The outline is a child of the canvas and stays hidden until the first drag.
    m_dragOutline = new QFrame(contents);
    m_dragOutline->setFrameShape(QFrame::Box);
    m_dragOutline->setFrameShadow(QFrame::Raised);
    m_dragOutline->setLineWidth(outlineWidth);
    m_dragOutline->move(0, 0);
    m_dragOutline->hide();
}

void DialogView::addDialog(NodeDialog* dialog)
{
    if (!dialog || m_dialogs.contains(dialog))
        return;
    if (dialog->parentWidget() != widget())
        dialog->setParent(widget());
    // Every dialog starts at the origin; ensureDialogVisible scrolls there when it is not in view.
    dialog->move(0, 0);
    ensureDialogVisible(dialog);
    m_dialogs.append(dialog);
}

void DialogView::removeDialog(NodeDialog* dialog)
{
    m_dialogs.removeOne(dialog);
}

QPoint DialogView::dialogPosition(NodeDialog* dialog) const
{
    // (-1, -1) marks a dialog this view does not hold.
    return m_dialogs.contains(dialog) ? dialog->pos() : QPoint(-1, -1);
}

QSize DialogView::dialogSize(NodeDialog* dialog) const
{
    return m_dialogs.contains(dialog) ? dialog->size() : QSize(-1, -1);
}

void DialogView::closeAllDialogs()
{
    // Every close takes its dialog out of the list.
    const QList<NodeDialog*> open = m_dialogs;
    // The loop runs over a copy, because each close shrinks m_dialogs.
    for (NodeDialog* dialog : open)
        dialog->close();
}

void DialogView::dragDialog(NodeDialog* dialog, int mouseX, int mouseY, int pressX, int pressY)
{
    const QSize size = dialog->size();
    m_dragOutline->resize(size);
    const int half = outlineWidth / 2;
    const QRegion outer(0, 0, size.width(), size.height());
    const QRegion inner(half + outlineWidth / 2, half + outlineWidth / 2, size.width() - 2 * outlineWidth,
                        size.height() - 2 * outlineWidth);
    // The mask leaves only a ring about outlineWidth wide, so the outline hides nothing inside it.
    m_dragOutline->setMask(outer.subtracted(inner));

    // The press point is moved by the mouse's travel since the press: pressed at (10, 5) with the
    // mouse now at (30, 5), the target lies 20 to the right.
    QPoint target = dialog->pos() - QPoint(pressX, pressY) + QPoint(mouseX, mouseY);
    // The std::max keeps the upper bound of qBound at least 0 for a dialog larger than the canvas,
    // which then stays at 0.
    target.setX(qBound(0, target.x(), std::max(0, contentsSize - size.width())));
    target.setY(qBound(0, target.y(), std::max(0, contentsSize - size.height())));
    // The title stays under the mouse even where the outline stops at an edge.
    QCursor::setPos(widget()->mapToGlobal(target + QPoint(pressX, pressY)));
    // Only the outline is snapped; the unsnapped target keeps the cursor where the title was
    // grabbed.
    m_dragOutline->move(snapToGrid(target, gridSize()));
    if (m_dragOutline->isHidden()) {
        m_dragOutline->show();
        m_dragOutline->raise();
    }
}

void DialogView::dropDialog(NodeDialog* dialog)
{
    // The dialog takes the outline's snapped position.
    dialog->move(m_dragOutline->pos());
    m_dragOutline->hide();
}

void DialogView::ensureDialogVisible(NodeDialog* dialog)
{
    // The visible part of the canvas, in canvas coordinates, taken from the scroll values.
    const QRect visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                        viewport()->height());
    if (visible.contains(dialog->geometry()))
        return;
    const QPoint centre = dialog->geometry().center();
    // This centres the dialog, and values past the ends are clamped by the scroll bars to their
    // range.
    horizontalScrollBar()->setValue(centre.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(centre.y() - viewport()->height() / 2);
}
