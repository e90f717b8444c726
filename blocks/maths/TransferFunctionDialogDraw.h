/*
 * Declares the graph widget that a TransferFunctionDialog embeds. It reads the curve from its
 * TransferFunction block on each redraw and reports selection and edits back to the dialog.
 * setSelected moves the selection without calling the dialog back.
 */
#pragma once

#include "blocks/maths/TransferCurve.h"

#include <QPixmap>
#include <QPolygon>
#include <QWidget>

class TransferFunction;
class TransferFunctionDialog;

// The transfer curve's graph: points to add, remove and drag with the mouse.
class TransferFunctionDialogDraw : public QWidget
{
    Q_OBJECT

public:
    using Point = TransferCurve::Point;

    TransferFunctionDialogDraw(QWidget* parent, TransferFunction* block, TransferFunctionDialog* dialog);

    void setSelected(int position);
    int selectedPoint() const { return selected; }
    void redraw();
    QRect plotArea() const { return plotRect; }
    QPoint toWidget(const Point& p) const;
    Point toValue(const QPoint& px) const;

public Q_SLOTS:
    void removePoint();
    void addPoint();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int pointNear(const QPoint& px) const;
    void paintGraph(QPainter& painter, const TransferCurve& curve) const;
    void selectAndTell(int position);

    TransferFunction* block;
    TransferFunctionDialog* dialog;
    QPixmap pixmap;
    QRect plotRect;
    QPolygon yArrow;
    QPolygon xArrow;
    // Index into the curve's points, or TransferCurve::noPoint after a right click on empty space.
    int selected = 0;
    QPoint clickPos;
    bool dragging = false;
    // Pixel size of the window used to find a point near a click.
    QPoint pickTolerance {6, 6};
};
