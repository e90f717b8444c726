// Image slots lend pool images along nets: the first input takes the handle, the others copies,
// and an image nobody took goes back to the pool.
#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDImage.h"
#include "programs/model/ImageSlot.h"
#include "programs/model/Net.h"
#include "programs/model/NetPoint.h"
#include "programs/model/SegImageSlot.h"
#include "programs/tests/spine_helper.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraFileSource.h"
#include "vision/blocks/camera/CameraIntake.h"

#include <gtest/gtest.h>

namespace {

// Makes a function-block type with maintype 98, inputs I1..In on the left and outputs O1..On on
// the right; all of them are segmented or all plain image slots.
NodeType imageBlock(int inputs, int outputs, bool segmented)
{
    NodeType type;
    type.setName(QStringLiteral("ImageTest"));
    type.setFlags(NodeType::FunctionBlock);
    type.setMaintype(98);
    type.addSubtype(QStringLiteral("Image"), QString());
    for (int i = 1; i <= inputs; ++i) {
        if (segmented)
            type.addSegImageSlot(QStringLiteral("I%1").arg(i), SlotSpec::Input, SlotSpec::Left);
        else
            type.addImageSlot(QStringLiteral("I%1").arg(i), SlotSpec::Input, SlotSpec::Left);
    }
    for (int i = 1; i <= outputs; ++i) {
        if (segmented)
            type.addSegImageSlot(QStringLiteral("O%1").arg(i), SlotSpec::Output, SlotSpec::Right);
        else
            type.addImageSlot(QStringLiteral("O%1").arg(i), SlotSpec::Output, SlotSpec::Right);
    }
    return type;
}

class ImageSlots : public ::testing::Test
{
protected:
    ImagePool pool;
    RecordingShell shell;
    SpineTestProgram program;
    SpineTestNode* source = nullptr;
    SpineTestNode* sinks[3] = {};

    // Slots take images from the global pool, so the fixture's pool is installed before each test.
    void SetUp() override { ImagePool::setGlobal(&pool); }
    void TearDown() override
    {
        // The program is deleted while the pool is still global, so its slots can give their
        // images back before the global pool is cleared.
        program.deleteAll();
        ImagePool::setGlobal(nullptr);
    }

    void placeBlocks(bool segmented)
    {
        source = program.place(imageBlock(0, 1, segmented), QPoint(60, 120));
        sinks[0] = program.place(imageBlock(1, 0, segmented), QPoint(360, 60));
        sinks[1] = program.place(imageBlock(1, 0, segmented), QPoint(360, 240));
        sinks[2] = program.place(imageBlock(1, 0, segmented), QPoint(360, 420));
    }

    Slot* out() const { return source->slot(SlotSpec::Right, 0); }
    Slot* in(int i) const { return sinks[i]->slot(SlotSpec::Left, 0); }

    // The output joined to all three inputs through one junction.
    void connectAll()
    {
        // The main net runs from the output through a point at (180, 120) to input 0.
        Net* net = new Net(program.canvas(), &program);
        net->connectDock(out());
        net->addPoint(QPoint(180, 120));
        net->connectDock(in(0));
        program.addNet(net);
        for (int i = 1; i < 3; ++i) {
            // Each branch runs from input i to the main net's first point and is merged there, so
            // a single net reaches all three inputs.
            NetPoint* junction = net->points().first();
            Net* branch = new Net(program.canvas(), &program);
            branch->connectDock(in(i));
            branch->addPoint(QPoint(240, 240 + 180 * (i - 1)));
            branch->connectDock(junction);
            program.mergeNet(branch, junction);
        }
    }

    ImageSlot* imageOut() const { return out()->toImageSlot(); }
    ImageSlot* imageIn(int i) const { return in(i)->toImageSlot(); }
};

TEST_F(ImageSlots, SlotFactoryMakesImageSlotsOfBothKinds)
{
    placeBlocks(false);
    ASSERT_NE(imageOut(), nullptr);
    SpineTestNode* segmented = program.place(imageBlock(1, 1, true), QPoint(600, 60));
    Slot* segIn = segmented->slot(SlotSpec::Left, 0);
    // A segmented input is a SegImageSlot, and toImageSlot gives null for it.
    ASSERT_NE(dynamic_cast<SegImageSlot*>(segIn), nullptr);
    EXPECT_EQ(segIn->toImageSlot(), nullptr);
}

TEST_F(ImageSlots, FirstInputTakesTheHandleTheOthersCopies)
{
    placeBlocks(false);
    connectAll();
    const ImageHandle written = pool.acquire(1);
    pool.image(written)->setTag(31);
    imageOut()->setImage(written);
    for (int i = 0; i < 3; ++i)
        in(i)->fetch();
    EXPECT_EQ(imageIn(0)->heldImage(), written);
    EXPECT_NE(imageIn(1)->heldImage(), written);
    EXPECT_NE(imageIn(2)->heldImage(), imageIn(1)->heldImage());
    EXPECT_EQ(pool.image(imageIn(2)->heldImage())->tag(), 31u);
    EXPECT_EQ(pool.inUseCount(1), 3);
    // The next write does not give back the handle the first input took.
    imageOut()->setImage(pool.acquire(1));
    // Four in use: the new write plus the three images the inputs hold.
    EXPECT_EQ(pool.inUseCount(1), 4);
    EXPECT_FALSE(pool.image(written) == nullptr);
}

TEST_F(ImageSlots, PoolInUseCountsStayFlatOverAThousandCycles)
{
    placeBlocks(false);
    connectAll();
    int inUseAfterFirstCycle = -1;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        imageOut()->setImage(pool.acquire(0)); // a camera block's write
        for (int i = 0; i < 3; ++i)
            in(i)->fetch();
        // Input 0's block takes and passes nothing on: it gives its image back itself.
        ImageHandle taken = imageIn(0)->image();
        pool.release(taken);
        if (cycle == 0)
            inUseAfterFirstCycle = pool.inUseCount(0);
        // After the first cycle the in-use count must not change from cycle to cycle, and the pool
        // must never grow past ten images.
        ASSERT_EQ(pool.inUseCount(0), inUseAfterFirstCycle) << cycle;
    }
    EXPECT_EQ(pool.imageCount(0), 10);
    // Resetting every slot gives back each image nobody took, so none stays in use.
    for (int i = 0; i < 3; ++i)
        in(i)->reset();
    imageOut()->reset();
    EXPECT_EQ(pool.inUseCount(0), 0);
}

TEST_F(ImageSlots, CameraFramesAlongANetKeepThePoolFlat)
{
    placeBlocks(false);
    connectAll();
    CameraFileSource camera;
    ASSERT_TRUE(camera.load(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg")));
    CameraCenter center;
    // With two users, RGB and HSV, each receiveImage produces an image in both formats.
    center.addUser(ColorFormat_t::RGB);
    center.addUser(ColorFormat_t::HSV);
    CameraIntake intake(camera, center);
    int inUseAfterFirstCycle = -1;
    // Each cycle decodes a frame: a hundred cycles show a flat pool as well as a thousand.
    for (int cycle = 0; cycle < 100; ++cycle) {
        intake.receiveImage();
        // The camera block writes its format's image; the HSV one nobody takes.
        imageOut()->setImage(intake.image(ColorFormat_t::RGB));
        for (int i = 0; i < 3; ++i)
            in(i)->fetch();
        // The copies at inputs 1 and 2 are taken and released. Each copy's tag is cycle + 1, the
        // number of the frame it came from.
        for (int i = 1; i < 3; ++i) {
            ImageHandle taken = imageIn(i)->image();
            ASSERT_EQ(pool.image(taken)->tag(), static_cast<std::uint32_t>(cycle + 1));
            pool.release(taken);
        }
        if (cycle == 0)
            inUseAfterFirstCycle = pool.inUseCount(0);
        ASSERT_EQ(pool.inUseCount(0), inUseAfterFirstCycle) << cycle;
    }
    EXPECT_EQ(pool.imageCount(0), 10);
}

TEST_F(ImageSlots, TakingFromAnEmptySlotGivesNoneWithoutCounting)
{
    placeBlocks(false);
    // Taking from an output that holds nothing gives a none handle and leaves takeCount at 0.
    EXPECT_TRUE(imageOut()->image().isNone());
    EXPECT_EQ(imageOut()->takeCount(), 0);
}

TEST_F(ImageSlots, UnconnectedInputGivesBackItsUntakenImage)
{
    placeBlocks(false);
    imageIn(0)->setImage(pool.acquire(2));
    // With no net, the fetch gives back the image the input held, and the slot ends up empty.
    in(0)->fetch();
    EXPECT_TRUE(imageIn(0)->heldImage().isNone());
    EXPECT_EQ(pool.inUseCount(2), 0);
}

TEST_F(ImageSlots, ResetOfASegmentedOutputGivesBackItsUntakenImage)
{
    placeBlocks(true);
    auto* output = dynamic_cast<SegImageSlot*>(out());
    ASSERT_NE(output, nullptr);
    output->setImage(pool.acquire(0));
    EXPECT_EQ(pool.inUseCount(0), 1);
    // A reset gives back an untaken image; after image() has taken it, the image stays in use
    // until its taker releases it.
    output->reset();
    EXPECT_EQ(pool.inUseCount(0), 0);
    // A taken one stays with its taker.
    output->setImage(pool.acquire(0));
    ImageHandle taken = output->image();
    output->reset();
    EXPECT_EQ(pool.inUseCount(0), 1);
    pool.release(taken);
}

TEST_F(ImageSlots, SegmentedImagesFlowAlongSegmentedNets)
{
    placeBlocks(true);
    connectAll();
    auto* output = dynamic_cast<SegImageSlot*>(out());
    const ImageHandle written = pool.acquire(0);
    output->setImage(written);
    for (int i = 0; i < 3; ++i)
        in(i)->fetch();
    EXPECT_EQ(dynamic_cast<SegImageSlot*>(in(0))->heldImage(), written);
    // Three in use: the original plus two copies, as with plain image slots.
    EXPECT_EQ(pool.inUseCount(0), 3);
}

TEST_F(ImageSlots, DestroyedSlotsGiveBackUntakenImages)
{
    placeBlocks(false);
    imageOut()->setImage(pool.acquire(1));
    // Deleting the source node takes its output slot with it, and that slot gives back its untaken
    // image.
    program.deleteNode(source);
    EXPECT_EQ(pool.inUseCount(1), 0);
}

} // namespace
