/*
 * Keeps the last point a drag reached and, on release, reports it as unsigned image coordinates.
 */
#include "vision/blocks/dialogs/XKDDoCaptureClick.h"

bool XKDDoCaptureClick::move(const QPoint&, const QPoint& to)
{
    m_point = to;
    return false;
}

bool XKDDoCaptureClick::release()
{
    emit imageClicked(static_cast<unsigned>(m_point.x()), static_cast<unsigned>(m_point.y()));
    return true;
}
