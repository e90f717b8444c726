#pragma once

#include "vision/blocks/dialogs/XKDDrawingObject.h"

#include <QObject>
#include <QPoint>

// Reports the image point where the left button went up. It draws nothing and is hit by no
// point; once armed (setArmed) a press on no other object makes it current, and the release
// reports the point and ends it.
class XKDDoCaptureClick : public QObject, public XKDDrawingObject
{
    Q_OBJECT

public:
    XKDDoCaptureClick() : XKDDrawingObject(CaptureClick) { }

    void paint(QPainter&, const XKDImage&) const override { }
    bool move(const QPoint& from, const QPoint& to) override;
    bool release() override;
    QPoint point() const { return m_point; }

Q_SIGNALS:
    void imageClicked(unsigned int x, unsigned int y);

private:
    QPoint m_point;
};
