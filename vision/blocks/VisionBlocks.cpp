/*
 * Registers the four vision block types: building each NodeType once enters its factory.
 */
#include "vision/blocks/VisionBlocks.h"

#include "vision/blocks/Camera.h"
#include "vision/blocks/LineDetector.h"
#include "vision/blocks/SegExtractor.h"
#include "vision/blocks/Segmenter.h"

void registerVisionBlocks()
{
    Camera::nodeType();
    Segmenter::nodeType();
    SegExtractor::nodeType();
    LineDetector::nodeType();
}
