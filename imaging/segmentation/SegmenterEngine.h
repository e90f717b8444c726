#pragma once

#include "imaging/segmentation/SegmentDescription.h"
#include "imaging/segmentation/SegmentRun.h"

#include <array>
#include <cstdint>
#include <vector>

class XKDImage;

// Classifies every pixel into one of up to 32 colour classes by table lookup, groups the
// pixels of each row into runs and joins touching runs of one class into regions. The result
// goes into the image's "segmenter" container.
//
// Row by row: one pass writes each pixel's class index (32 for none) without a branch, a
// second finds where the index changes sixteen columns at a time and writes the row's runs,
// and a third walks the row's runs beside the previous row's, joining overlapping runs of one
// class in a union-find over the runs.
//
// On a processor with AVX-512 byte permutes (VBMI) the first pass classifies 64 pixels at a time:
// per group of eight classes, each channel's byte of the class bits comes from a 256-byte table,
// and the lowest class of their AND from another; the earliest group's class wins. It gives the
// same class indices as the plain pass, which the other processors run.
class SegmenterEngine
{
public:
    static constexpr int maximumClasses = 32;

    void setSegments(const SegmentList& list);
    void segment(XKDImage& image);
    void resize(int width, int height);
    int classCount() const { return m_classCount; }

    // Whether this processor has the byte permutes of the wide classification.
    static bool wideClassificationAvailable();
    // An engine classifies wide when the processor can, unless held to the plain pass (tests run
    // both).
    void holdToPlainClassification(bool hold) { m_wide = !hold && wideClassificationAvailable(); }
    bool classifiesWide() const { return m_wide; }

private:
    // Per group of eight classes: each channel's byte of the class bits per value, and per AND of
    // them the index of its lowest class (32 for none).
    struct ByteTables
    {
        alignas(64) std::uint8_t channel[3][256];
        alignas(64) std::uint8_t lowestClass[256];
    };

    void labelPixels(const std::uint8_t* pixels);
    void classifyRow(const std::uint8_t* pixels, std::uint8_t* classes) const;
    void buildRuns(const std::uint8_t* classes, int y);
    void linkRows(std::uint32_t aboveBegin, std::uint32_t aboveEnd, std::uint32_t begin, std::uint32_t end);
    std::uint32_t root(std::uint32_t run);

    std::vector<SegmentRun> runs;
    // One row's class indices with 16 bytes before and after.
    std::vector<std::uint8_t> classRow;
    std::uint32_t runCount = 0;
    int m_classCount = 0;
    // Per channel and value: bit k set when class k allows the value.
    std::uint32_t table[3][256] = {};
    ByteTables byteTables[maximumClasses / 8] = {};
    bool m_wide = wideClassificationAvailable();
    std::array<std::array<std::uint8_t, 3>, maximumClasses> classColours {};
    int width = 0;
    int height = 0;
};
