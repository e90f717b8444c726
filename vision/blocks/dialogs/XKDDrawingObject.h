#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QPainter;
class QPoint;
class XKDImage;

// Something drawn over the image widget's picture, in image coordinates. The widget hands the
// mouse to its objects: a press on an object makes it current and drags it; a press on none
// makes the first armed object current, which then spans a new shape from the press point.
class XKDDrawingObject
{
public:
    enum Type { RubberBand = 0, Cross = 1, Polygon = 2, CaptureClick = 6 };

    explicit XKDDrawingObject(int type) : m_type(type) { }
    virtual ~XKDDrawingObject() = default;
    XKDDrawingObject(const XKDDrawingObject&) = delete;
    XKDDrawingObject& operator=(const XKDDrawingObject&) = delete;

    // A new object of the type; null for a type this widget does not draw.
    static XKDDrawingObject* create(int type);

    // Called with the widget's image lock held; the painter's window is the image.
    virtual void paint(QPainter& painter, const XKDImage& image) const = 0;
    // The point (image coordinates) hits the object, so a press there drags it.
    virtual bool contains(const QPoint&) const { return false; }
    virtual bool isArmed() const { return m_armed && m_visible; }
    // The mouse went from one image point to the other; true when the picture changed.
    virtual bool move(const QPoint&, const QPoint&) { return false; }
    // The button went up; true when the object stops being current.
    virtual bool release() { return m_releaseEnds; }
    // A press beside the current object; true when that erases it.
    virtual bool pressOutside(const QPoint&) { return false; }
    // After an erasing press beside it the object stays (true) or is deleted.
    virtual bool keepsOnPressOutside() const { return m_persistent; }

    int type() const { return m_type; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    void setArmed(bool armed) { m_armed = armed; }
    bool isDragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }

protected:
    void setPersistent(bool persistent) { m_persistent = persistent; }
    // The points of the image's point list with this object's name; null when it has none.
    const std::vector<std::uint32_t>* namedPoints(const XKDImage& image) const;
    static QPoint pointOf(std::uint32_t word);

private:
    int m_type;
    QString m_name;
    bool m_armed = false;
    bool m_dragging = false;
    bool m_visible = true;
    bool m_persistent = false;
    bool m_releaseEnds = false;
};
