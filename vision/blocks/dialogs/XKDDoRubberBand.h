#pragma once

#include "vision/blocks/dialogs/XKDDrawingObject.h"

#include <QRect>

class SegmentDescription;

// The segmenter dialog's selection: a rectangle or a circle spanned over the frozen image, whose
// pixels teach a new colour class. A press inside it drags it; a press beside it erases it and
// the drag from there spans a new one.
class XKDDoRubberBand : public XKDDrawingObject
{
public:
    enum Shape { NoShape = 0, Rectangle = 1, Circle = 2 };

    XKDDoRubberBand();

    // True when the band had no shape yet or already this one.
    bool setShape(int shape);
    int shape() const { return m_shape; }
    // As a press at `from` dragged to `to`: the rectangle between them with `to` just outside,
    // or the square of side 2r around `from`, r being their distance, whose inscribed circle
    // is the selection. Equal points leave it empty.
    void span(const QPoint& from, const QPoint& to);
    // Image coordinates; not valid while empty.
    QRect area() const { return m_rect; }
    // The outline is on the screen: visible and not empty.
    bool isDrawn() const;

    void paint(QPainter& painter, const XKDImage& image) const override;
    bool contains(const QPoint& point) const override;
    bool move(const QPoint& from, const QPoint& to) override;
    bool pressOutside(const QPoint& point) override;

    // The pixels under the drawn outline, in display order (blue, green, red), taught into the
    // description's value sets, mean colour (white when no pixel lies in the image) and colour
    // format; false when nothing is drawn or the band has no shape.
    bool teach(const XKDImage& image, SegmentDescription& description) const;

private:
    int m_shape = NoShape;
    QRect m_rect;
};
