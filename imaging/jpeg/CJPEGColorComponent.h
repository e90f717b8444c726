/*
 * Holds one frame component's id, sampling factors and table selectors, as read from the frame and
 * scan headers, plus the plane, work and line buffers it frees on destruction.
 */
#pragma once

#include <cstdint>

// One frame component with its sampling, table selectors and reconstruction buffers.
class CJPEGColorComponent
{
public:
    CJPEGColorComponent() = default;
    virtual ~CJPEGColorComponent();
    CJPEGColorComponent(const CJPEGColorComponent&) = delete;
    CJPEGColorComponent& operator=(const CJPEGColorComponent&) = delete;

    std::int32_t id = 0;
    std::int32_t index = 0;
    std::int32_t h = 0;
    std::int32_t v = 0;
    // Set from the sampling mode: 2 for components 1 and 2 when subsampled, otherwise 1.
    std::int32_t hFactor = 0;
    std::int32_t vFactor = 0;
    std::int32_t quantTable = 0;
    std::int32_t dcTable = 0;
    std::int32_t acTable = 0;
    std::int32_t acComplete = 0;
    std::int16_t dcPredictor = 0;
    std::uint8_t* plane = nullptr;
    void* work = nullptr;
    std::uint8_t* line = nullptr;
    std::int16_t* currentRow = nullptr;
    std::int16_t* previousRow = nullptr;
};
