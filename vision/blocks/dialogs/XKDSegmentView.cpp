/*
 * Paints one channel's value set as short vertical marks, one column for each value 0..255 shifted
 * right by 5 pixels. In scale mode it paints instead an axis with ticks labelled 0, 100, 200 and
 * 255. The value set is read and replaced only while the mutex is held, and each change schedules
 * a repaint.
 */
#include "vision/blocks/dialogs/XKDSegmentView.h"

#include <QPainter>

#include <mutex>

XKDSegmentView::XKDSegmentView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(270, 20);
}

void XKDSegmentView::setValueSet(const ChannelValueSet& set)
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        values = set;
    }
    update();
}

ChannelValueSet XKDSegmentView::valueSet() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return values;
}

void XKDSegmentView::setChannelEnabled(bool on)
{
    channelEnabled = on;
    update();
}

void XKDSegmentView::setScaleMode(bool on)
{
    scaleMode = on;
    update();
}

void XKDSegmentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (scaleMode) {
        painter.drawLine(5, 4, 260, 4);
        for (int v : {0, 100, 200, 255}) {
            painter.drawLine(v + 5, 2, v + 5, 6);
            // Each label is centred in a 100-pixel box from v - 45 to v + 55, which puts it under
            // its tick at v + 5.
            painter.drawText(QRect(v - 45, 6, 100, 40), Qt::AlignTop | Qt::AlignHCenter, QString::number(v));
        }
        return;
    }
    painter.setPen(channelEnabled ? Qt::black : Qt::red);
    std::unique_lock<std::mutex> lock(mutex);
    for (int x = 5; x <= 260; ++x) {
        // A disabled channel draws all 256 marks in red, whatever the set holds.
        if (!channelEnabled || values.test(static_cast<std::uint8_t>(x - 5)))
            painter.drawLine(x, 9, x, 11);
    }
}
