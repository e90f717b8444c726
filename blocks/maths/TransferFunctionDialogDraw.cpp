/*
 * Draws a transfer curve into a pixmap and lets the user pick, drag, add and remove its points.
 * Every change goes through redraw, which recomputes the plot area, paints the whole graph off
 * screen and schedules an update; paintEvent only copies the exposed parts. toWidget and toValue
 * convert between curve values and pixels using the curve's current range. Each edit goes to the
 * block and is reported to the dialog.
 */
#include "blocks/maths/TransferFunctionDialogDraw.h"

#include "blocks/maths/TransferFunction.h"
#include "blocks/maths/TransferFunctionDialog.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// A zero-wide range would divide by zero; the graph then spans one unit.
double span(int low, int high)
{
    return high != low ? double(high) - double(low) : 1.0;
}

} // namespace

TransferFunctionDialogDraw::TransferFunctionDialogDraw(QWidget* parent, TransferFunction* block,
                                                       TransferFunctionDialog* dialog)
    : QWidget(parent)
    , block(block)
    , dialog(dialog)
    , yArrow(QVector<QPoint> {{-3, 0}, {0, -6}, {3, 0}})
    , xArrow(QVector<QPoint> {{0, -3}, {6, 0}, {0, 3}})
{
    // The pixmap covers the whole widget, so Qt need not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
}

QPoint TransferFunctionDialogDraw::toWidget(const Point& p) const
{
    const TransferCurve curve = block->curve();
    const double w = plotRect.width();
    const double h = plotRect.height();
    // Maps the range onto the plot width and flips y, since pixel rows grow downwards. Take xmin
    // 0, xmax 100 and a plot 200 wide from left 10: x 50 gives 110. With ymin 0, ymax 10 and
    // height 100 from top 10, y 5 gives 60.
    const double px = std::trunc((p.x - curve.xmin()) / span(curve.xmin(), curve.xmax()) * w) + plotRect.left();
    const double py = std::trunc(h - (p.y - curve.ymin()) / span(curve.ymin(), curve.ymax()) * h) + plotRect.top();
    return QPoint(int(px), int(py));
}

TransferFunctionDialogDraw::Point TransferFunctionDialogDraw::toValue(const QPoint& px) const
{
    const TransferCurve curve = block->curve();
    const double w = plotRect.width();
    const double h = plotRect.height();
    Point p;
    p.x = float(span(curve.xmin(), curve.xmax()) * (px.x() - plotRect.left()) / w + curve.xmin());
    // This is the inverse of toWidget: bottom is top + height - 1, hence the + 1. Pixel (110, 60)
    // from the example there gives back x 50 and y 5.
    p.y = float((plotRect.bottom() - px.y() + 1) * span(curve.ymin(), curve.ymax()) / h + curve.ymin());
    return p;
}

void TransferFunctionDialogDraw::redraw()
{
    // Keeps a 10-pixel margin for the axes' arrows; a widget 220 wide gives a plot 200 wide.
    plotRect = QRect(QPoint(10, 10), QPoint(width() - 11, height() - 11));
    pixmap = QPixmap(size());
    pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&pixmap);
    paintGraph(painter, block->curve());
    painter.end();
    update();
}

void TransferFunctionDialogDraw::paintGraph(QPainter& painter, const TransferCurve& curve) const
{
    painter.setPen(palette().color(foregroundRole()));
    painter.setBrush(Qt::black);
    const QPoint origin(plotRect.left(), plotRect.bottom());
    painter.drawLine(origin, QPoint(plotRect.right() + 1, plotRect.bottom()));
    painter.drawPolygon(xArrow.translated(plotRect.right() + 1, plotRect.bottom()));
    painter.drawLine(origin, QPoint(plotRect.left(), plotRect.top() - 1));
    painter.drawPolygon(yArrow.translated(plotRect.left(), plotRect.top() - 1));
    const QList<Point>& points = curve.points();
    if (points.isEmpty())
        return;
    // The curve starts flat from the left edge at the first point's height and ends flat at the
    // right edge at the last point's height.
    QPoint previous(plotRect.left(), toWidget(points.first()).y());
    for (int i = 0; i < points.size(); ++i) {
        const QPoint at = toWidget(points.at(i));
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == selected ? Qt::green : Qt::red);
        painter.drawEllipse(QRect(at.x() - 4, at.y() - 4, 8, 8));
        painter.setPen(Qt::black);
        painter.drawLine(previous, at);
        previous = at;
    }
    painter.drawLine(previous, QPoint(plotRect.right(), previous.y()));
}

void TransferFunctionDialogDraw::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawPixmap(rect, pixmap, rect);
}

void TransferFunctionDialogDraw::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw();
}

void TransferFunctionDialogDraw::setSelected(int position)
{
    selected = position;
    redraw();
}

int TransferFunctionDialogDraw::pointNear(const QPoint& px) const
{
    // The window passed to findPoint spans from the click to 6 pixels right and below, that is, to
    // a larger x value and a smaller y value.
    return block->findPoint(toValue(px), toValue(px + pickTolerance));
}

void TransferFunctionDialogDraw::selectAndTell(int position)
{
    selected = position;
    redraw();
    dialog->pointSelected(selected);
}

void TransferFunctionDialogDraw::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int found = pointNear(at);
        if (found == TransferCurve::noPoint)
            return;
        selectAndTell(found);
        dragging = true;
    } else if (event->button() == Qt::RightButton) {
        // The selection is overwritten even when no point is hit. addPoint then works from the
        // stored click position, not from the selection.
        selected = pointNear(at);
        QMenu menu(this);
        if (selected != TransferCurve::noPoint) {
            redraw();
            menu.addAction(tr("Remove"), this, &TransferFunctionDialogDraw::removePoint);
        } else {
            clickPos = at;
            menu.addAction(tr("Add"), this, &TransferFunctionDialogDraw::addPoint);
        }
        menu.addAction(tr("Cancel"));
        // exec blocks until an action is chosen or the menu closes.
        menu.exec(mapToGlobal(at));
    }
}

void TransferFunctionDialogDraw::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || selected == TransferCurve::noPoint)
        return;
    block->movePoint(selected, toValue(event->position().toPoint()), false);
    redraw();
    dialog->pointSelected(selected);
    dialog->setNodeModified();
}

void TransferFunctionDialogDraw::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
}

void TransferFunctionDialogDraw::removePoint()
{
    if (!block->removePoint(selected))
        return;
    dialog->setNodeModified();
    selectAndTell(0);
}

void TransferFunctionDialogDraw::addPoint()
{
    const Point p = toValue(clickPos);
    block->addPoint(p);
    dialog->setNodeModified();
    // The new point's index is looked up with the same window a click would use.
    selectAndTell(block->findPoint(p, toValue(clickPos + pickTolerance)));
}
