// The vision blocks' outputs and stored parameters on known frames: the extractor's offsets at
// both image sizes, its selection, the segmenter's load, and dialogs that follow their inputs.
#include "vision/blocks/tests/vision_helper.h"

#include "app/kinds/BlockKinds.h"
#include "blocks/signals/Const.h"
#include "imaging/images/ImagePool.h"
#include "programs/canvas/EmbeddedImages.h"
#include "programs/documents/State.h"
#include "programs/model/Slot.h"
#include "programs/model/StateNode.h"
#include "programs/model/ValueSlot.h"
#include "tools/kdwrun/CameraHook.h"
#include "vision/blocks/LineDetector.h"
#include "vision/blocks/SegExtractor.h"
#include "vision/blocks/Segmenter.h"
#include "vision/blocks/dialogs/LineDetectorDialog.h"
#include "vision/blocks/dialogs/SegExtractorDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <array>

using namespace visiontest;

namespace {

// Const blocks are kind 6; the vision kinds come from the block classes, so the program text
// matches them.
constexpr int constKind = 6;
constexpr unsigned short segmenterKind = Segmenter::maintype;
constexpr unsigned short extractorKind = SegExtractor::maintype;
constexpr unsigned short detectorKind = LineDetector::maintype;

// Reads the value on right-hand slot index of a block; a missing block, slot or value slot gives
// -9999, which no check here expects, so the check fails instead of dereferencing null.
float output(StateNode* block, int index)
{
    Slot* slot = block ? block->slot(SlotSpec::Right, index) : nullptr;
    ValueSlot* value = slot ? slot->toValueSlot() : nullptr;
    return value ? value->value() : -9999.0f;
}

// Const block parameters: the value in QString::number's form, with row 0.
QString constant(float value)
{
    return param(QStringLiteral("value"), QString::number(value)) + param(QStringLiteral("row"), QStringLiteral("0"));
}

// One stored segment of the segmenter's parameters under number n.
QString storedSegment(unsigned n, const QString& name)
{
    const QString number = QString::number(n);
    return param(QStringLiteral("name") + number, name)
        + param(QStringLiteral("meanColor") + number, QStringLiteral("16711680"))
        + param(QStringLiteral("colorIndex") + number, QString(192, QLatin1Char('0')))
        + param(QStringLiteral("colorFormat") + number, QStringLiteral("0"))
        + param(QStringLiteral("channelsUsed") + number, QStringLiteral("7"));
}

// Three stored segments, numbered 1 to 3 and named a, b and c, with a count that covers all three.
QString threeSegments()
{
    return param(QStringLiteral("numberSegments"), QStringLiteral("3")) + storedSegment(1, QStringLiteral("a"))
        + storedSegment(2, QStringLiteral("b")) + storedSegment(3, QStringLiteral("c"));
}

// With every kind of block, for the constants that drive the inputs.
class VisionBlocks : public VisionHarness
{
protected:
    // Kinds are registered before the harness sets up, so programs loaded later can include the
    // const blocks that drive inputs.
    void SetUp() override
    {
        registerBlockKinds();
        VisionHarness::SetUp();
    }
};

// A 320 x 240 frame whose red square has its centre of mass at (100, 50).
class ExtractorOnSquare : public VisionHarness
{
protected:
    static constexpr Rgb background = PatchFrame::background;
    static constexpr Rgb red = PatchFrame::patch;

    void SetUp() override
    {
        VisionHarness::SetUp();
        Frame frame(320, 240, background);
        // Columns 76 to 124 and rows 26 to 74, 49 pixels each way, with the middle at 76 + 24 =
        // 100 and 26 + 24 = 50; that gives offsets 160 - 100 = 60 and 120 - 50 = 70.
        frame.fillRect(100 - 24, 50 - 24, 49, 49, red);
        const std::vector<std::uint8_t> jpeg = frame.jpeg();
        useFrame(jpeg);
        // Taught from the decoded JPEG in format 0 at the square's middle, so the class matches
        // the colour after compression.
        const Rgb taught = decodedPixel(jpeg, 0, 100, 50);
        Program wired;
        const int camera = wired.node(10, 0, param(QStringLiteral("colorFormat"), QStringLiteral("0")));
        const int segmenter = wired.node(segmenterKind, 0, segmentParameters(taught, 0, 24));
        const int extractor =
            wired.node(extractorKind, 0, param(QStringLiteral("selectedSegment"), QStringLiteral("0")));
        wired.net(camera, 0, segmenter, 0);
        wired.net(segmenter, 0, extractor, 0);
        load(wired.text());
        // Kept for outputs(); the tests read output 0 and 1 as the x and y offsets, 2 as the area
        // and 3 as the found flag.
        extractor_ = block(extractorKind);
    }

    std::array<float, 4> outputs() const
    {
        return {output(extractor_, 0), output(extractor_, 1), output(extractor_, 2), output(extractor_, 3)};
    }

    StateNode* extractor_ = nullptr;
};

} // namespace

// numberSegments 0 leaves the segmenter without classes, and at both 320 x 240 and 640 x 480 all
// four extractor outputs must stay 0.
TEST_F(VisionBlocks, ExtractorWithoutARegionReadsZeroAtEverySize)
{
    for (const char* file : {"camera-320x240.jpg", "camera-640x480.jpg"}) {
        SCOPED_TRACE(file);
        useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/") + QLatin1String(file));
        load(everyBlockProgram(param(QStringLiteral("numberSegments"), QStringLiteral("0"))));
        cycle(3);
        StateNode* extractor = block(extractorKind);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(output(extractor, index), 0.0f) << "output " << index;
        stopProgram();
    }
}

TEST_F(ExtractorOnSquare, RegionOffsetKeptWhileLostAndCentredAnewForAnotherSize)
{
    // Four cycles bring the square to the extractor; its area must reach 95 percent of 49 * 49,
    // i.e. 2280.95.
    cycle(4);
    std::array<float, 4> found = outputs();
    EXPECT_EQ(found[0], 60.0f);
    EXPECT_EQ(found[1], 70.0f);
    EXPECT_GE(found[2], 49.0f * 49.0f * 0.95f);
    EXPECT_EQ(found[3], 1.0f);

    // Same size, no region: the last position and area stay, "segment found" drops.
    useFrame(Frame(320, 240, background).jpeg());
    cycle(4);
    const std::array<float, 4> lost = outputs();
    EXPECT_EQ(lost[0], 60.0f);
    EXPECT_EQ(lost[1], 70.0f);
    EXPECT_EQ(lost[2], found[2]);
    EXPECT_EQ(lost[3], 0.0f);

    // Another size, no region: a centre of the old size means nothing here; all read 0.
    useFrame(Frame(640, 480, background).jpeg());
    cycle(4);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(outputs()[std::size_t(index)], 0.0f) << "output " << index;
}

TEST_F(VisionBlocks, SegmenterLoadIsBoundByTheStoredNames)
{
    // count is written unchanged as numberSegments, stored lists the numbers under which segments
    // are written, and names is what loading must yield, in order.
    struct Case
    {
        const char* count;
        std::vector<unsigned> stored;
        std::vector<const char*> names;
    };
    // The largest 32-bit unsigned count still loads segments 1 and 2, and also a segment stored
    // under that number itself; count 2 drops segment 3; a count that is not a number loads
    // nothing.
    const Case cases[] = {
        {"4294967295", {1, 2}, {"1", "2"}}, {"4294967295", {1, 4294967295u}, {"1", "4294967295"}},
        {"3", {1, 3}, {"1", "3"}}, // the missing second closes up
        {"2", {1, 2, 3}, {"1", "2"}},       {"x", {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        QString stored = param(QStringLiteral("numberSegments"), QLatin1String(c.count));
        for (unsigned n : c.stored)
            stored += storedSegment(n, QString::number(n));
        Program wired;
        wired.node(segmenterKind, 0, stored);
        load(wired.text());
        // block returns a StateNode; the segmenter kind makes the cast to Segmenter valid.
        const SegmentList segments = static_cast<Segmenter*>(block(segmenterKind))->segments();
        std::vector<std::string> names;
        for (const SegmentDescription& segment : segments)
            names.push_back(segment.name());
        EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end()));
        stopProgram();
    }
}

TEST_F(VisionBlocks, DialogsFollowAChangeMadeThroughTheirInputs)
{
    useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"));
    Program wired;
    const int camera = wired.node(10, 0);
    const int segmenter = wired.node(segmenterKind, 0, threeSegments());
    const int extractor = wired.node(extractorKind, 0, param(QStringLiteral("selectedSegment"), QStringLiteral("0")));
    const int detector = wired.node(detectorKind, 0, param(QStringLiteral("edgeType"), QStringLiteral("0")));
    const int selection = wired.node(constKind, 0, constant(2.9f)); // counts as 2: class 1
    const int edge = wired.node(constKind, 0, constant(5.0f));
    wired.net(camera, 0, segmenter, 0);
    wired.net(segmenter, 0, extractor, 0);
    wired.net(selection, 0, extractor, 1);
    wired.net(camera, 0, detector, 0);
    wired.net(edge, 0, detector, 2);
    load(wired.text());
    cycle(4);
    auto* extractorBlock = static_cast<SegExtractor*>(block(extractorKind));
    auto* detectorBlock = static_cast<LineDetector*>(block(detectorKind));
    // The inputs win over the parameters: 2.9 selects class 1 although selectedSegment is 0, and
    // input 5 gives edge type 1 although the parameter says 0.
    EXPECT_EQ(extractorBlock->selectedSegment(), 1);
    EXPECT_EQ(detectorBlock->edgeType.load(), 1);
    auto* extractorDialog = open<SegExtractorDialog>(extractorKind);
    auto* detectorDialog = open<LineDetectorDialog>(detectorKind);
    ASSERT_TRUE(extractorDialog && detectorDialog);
    // The combo box lists none first, so class 1 sits at index 2.
    EXPECT_EQ(extractorDialog->segmentComboBox()->currentIndex(), 2);

    // True when the edge button's icon, drawn at the size of the embedded picture, equals that
    // picture; a picture that fails to load counts as not shown.
    const auto showsEdge = [detectorDialog](const char* picture) {
        const QPixmap expected = EmbeddedImages::pixmap(QLatin1String(picture));
        return !expected.isNull()
            && detectorDialog->edgeTypeButton()->icon().pixmap(expected.size()).toImage() == expected.toImage();
    };
    EXPECT_TRUE(showsEdge("scope_fallingedge.png"));

    // A loaded parameter reaches the open dialog.
    detectorBlock->setParameters({{QStringLiteral("edgeType"), QStringLiteral("0")}});
    // The dialog follows through posted events, so they are delivered before the icon is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(showsEdge("scope_risingedge.png"));

    // So do the inputs, changed while the dialogs are open.
    Const* selectionValue = nullptr;
    Const* edgeValue = nullptr;
    // A Const whose output reaches the extractor is the selection, and any other Const is taken as
    // the edge value; nodes that are not Const blocks are skipped.
    for (Node* node : program->nodes()) {
        auto* value = dynamic_cast<Const*>(node);
        Slot* out = value ? value->slot(SlotSpec::Right, 0) : nullptr;
        if (!out)
            continue;
        (out->connectedNodes().contains(extractorBlock) ? selectionValue : edgeValue) = value;
    }
    ASSERT_TRUE(selectionValue && edgeValue);
    selectionValue->setValue(1.0f); // class 0
    cycle(4);
    EXPECT_EQ(extractorBlock->selectedSegment(), 0);
    // Class 0 shows at combo index 1, one past none.
    EXPECT_EQ(extractorDialog->segmentComboBox()->currentIndex(), 1);
    EXPECT_EQ(detectorBlock->edgeType.load(), 1) << "the input 5 again";
    EXPECT_TRUE(showsEdge("scope_fallingedge.png"));
    // Only a change of the input itself moves the edge type to 0 and the icon to the rising edge.
    edgeValue->setValue(0.0f);
    cycle(4);
    EXPECT_EQ(detectorBlock->edgeType.load(), 0);
    EXPECT_TRUE(showsEdge("scope_risingedge.png"));
}
