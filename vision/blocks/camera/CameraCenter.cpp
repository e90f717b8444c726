/*
 * Keeps the one camera hub shared by all threads: a per-format user count under one mutex, which
 * the image and engine threads read as the requested formats and the total, and the current
 * settings, which the GUI slot stores, pushes through the optional sender and passes on to every
 * listening dialog.
 */
#include "vision/blocks/camera/CameraCenter.h"

#include <mutex>

CameraCenter::CameraCenter()
{
    // Seeding every format with zero gives the map fixed keys from the start, so the scans below
    // always walk the same four entries.
    for (auto format : {ColorFormat_t::RGB, ColorFormat_t::YCbCr, ColorFormat_t::HSV, ColorFormat_t::HLS})
        m_users[format] = 0;
}

CameraCenter::~CameraCenter() = default;

CameraCenter& CameraCenter::current()
{
    // A function-local static: built on the first call, then the same instance for the whole
    // process.
    static CameraCenter center;
    return center;
}

void CameraCenter::addUser(ColorFormat_t::colorFormat_t format)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    ++m_users[format];
}

void CameraCenter::removeUser(ColorFormat_t::colorFormat_t format)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    int& count = m_users[format];
    // An unmatched remove leaves the count at zero instead of making it negative.
    if (count != 0)
        --count;
}

QList<ColorFormat_t::colorFormat_t> CameraCenter::requestedFormats() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QList<ColorFormat_t::colorFormat_t> formats;
    for (const auto& [format, count] : m_users) {
        if (count != 0)
            formats << format;
    }
    return formats;
}

int CameraCenter::numberOfUsers() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    int sum = 0;
    for (const auto& entry : m_users)
        sum += entry.second;
    return sum;
}

void CameraCenter::parameterChanged_Slot(const CameraParameters& parameters)
{
    m_parameters = parameters;
    // With no sender set the values are only stored and broadcast.
    if (m_send)
        m_send();
    emit parameterChanged(m_parameters);
}
