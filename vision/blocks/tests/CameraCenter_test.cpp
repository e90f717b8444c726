// The camera hub and the image intake: which frames become which pool images, and who gives
// them back.
#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDImage.h"
#include "imaging/tests/jpeg_helper.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraIntake.h"

#include <gtest/gtest.h>

#include <deque>

using namespace jpegtest;

namespace {

TEST(CameraCenter, CountsUsersPerFormat)
{
    // Three addUser calls give three users. requestedFormats lists each format that has users
    // once, and the expected order puts RGB before HSV although HSV was added first. Removing the
    // unused HLS and the second HSV removal change nothing, which leaves two users.
    CameraCenter center;
    EXPECT_TRUE(center.requestedFormats().isEmpty());
    center.addUser(ColorFormat_t::HSV);
    center.addUser(ColorFormat_t::RGB);
    center.addUser(ColorFormat_t::RGB);
    EXPECT_EQ(center.numberOfUsers(), 3);
    EXPECT_EQ(center.requestedFormats(),
              (QList<ColorFormat_t::colorFormat_t> {ColorFormat_t::RGB, ColorFormat_t::HSV}));
    center.removeUser(ColorFormat_t::HLS);
    center.removeUser(ColorFormat_t::HSV);
    center.removeUser(ColorFormat_t::HSV);
    EXPECT_EQ(center.numberOfUsers(), 2);
    EXPECT_EQ(center.requestedFormats(), QList<ColorFormat_t::colorFormat_t> {ColorFormat_t::RGB});
}

TEST(CameraCenter, UnchangedParametersAreStillSentAndAnnounced)
{
    CameraCenter center;
    int sent = 0;
    center.setParameterSender([&] { ++sent; });
    int announced = 0;
    QObject::connect(&center, &CameraCenter::parameterChanged, [&](const CameraParameters&) { ++announced; });
    const CameraParameters defaults;
    EXPECT_EQ(*center.parameters(), defaults);
    // The defaults equal the current parameters, yet the call still reaches the sender and emits
    // parameterChanged.
    center.parameterChanged_Slot(defaults);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(announced, 1);
    CameraParameters bright;
    bright.brightness = 80;
    bright.imageSize = 1;
    // A changed set is stored and sent as well; sent counts every slot call.
    center.parameterChanged_Slot(bright);
    EXPECT_EQ(*center.parameters(), bright);
    EXPECT_EQ(sent, 2);
}

// A robot link stand-in: hands out the queued frames in order, then none.
class QueuedFrames : public CameraFrameSource
{
public:
    bool isConnected() override { return connected; }
    const CameraFrame* lockImage() override
    {
        if (frames.empty()) {
            connected = staysConnected; // ends the intake's wait instead of polling on
            return nullptr;
        }
        // The frame is copied into current, so the returned pointer stays valid after the pop
        // until the next lock.
        current = frames.front();
        frames.pop_front();
        // The locks and unlocks counters let the tests check that each handed-out frame is given
        // back.
        ++locks;
        return &current;
    }
    void unlockImage() override { ++unlocks; }

    void addJpeg(const std::vector<std::uint8_t>& bytes, std::uint32_t tag = 0)
    {
        // Width and height are 0, so the size has to come from the JPEG itself. The frame points
        // into bytes, and the fixture vectors outlive every frame.
        frames.push_back({CameraFrame::Jpeg, 0, 0, bytes.data(), static_cast<int>(bytes.size()), tag});
    }

    std::deque<CameraFrame> frames;
    CameraFrame current;
    bool connected = true;
    bool staysConnected = false;
    int locks = 0;
    int unlocks = 0;
};

class IntakeFrames : public ::testing::Test
{
protected:
    ImagePool pool;
    CameraCenter center;
    QueuedFrames source;
    // Declared after source and center, so both are built before the intake that refers to them.
    CameraIntake intake {source, center};
    std::vector<std::uint8_t> small = fixture("camera-320x240.jpg");
    std::vector<std::uint8_t> large = fixture("camera-640x480.jpg");
    std::vector<std::uint8_t> grey = fixture("camera-320x240-grey.jpg");

    // The pool is made global for each test's duration and cleared afterwards; the intake is given
    // no pool directly.
    void SetUp() override { ImagePool::setGlobal(&pool); }
    void TearDown() override { ImagePool::setGlobal(nullptr); }

    // Counts the images in use over size classes 0, 1 and 2.
    int inUse() const { return pool.inUseCount(0) + pool.inUseCount(1) + pool.inUseCount(2); }
};

// A stop that comes just before the wait is not lost: the wait ends without looking for a
// frame, and the stop is used up, so the next wait takes the next frame.
TEST_F(IntakeFrames, StopBeforeTheWaitEndsIt)
{
    intake.endImageLoop();
    intake.receiveImage();
    // Had the empty queue been polled, lockImage would have set connected to false.
    EXPECT_TRUE(source.connected) << "the source was polled after the stop";
    source.addJpeg(small);
    intake.receiveImage();
    // The second wait takes exactly the one queued frame.
    EXPECT_EQ(source.locks, 1);
}

TEST_F(IntakeFrames, RgbFrameImageMatchesTheReferenceAndCarriesTheTag)
{
    center.addUser(ColorFormat_t::RGB);
    source.addJpeg(small, 77);
    intake.receiveImage();
    // The frame is unlocked once it has been decoded.
    EXPECT_EQ(source.unlocks, 1);
    const ImageHandle handle = intake.image(ColorFormat_t::RGB);
    // A 320 x 240 frame falls in size class 0.
    ASSERT_EQ(handle.sizeIndex, 0u);
    const XKDImage* image = pool.image(handle);
    EXPECT_EQ(image->tag(), 77u);
    EXPECT_EQ(image->colorFormat(), ColorFormat_t::RGB);
    const std::vector<std::uint8_t> pixels(image->data(), image->data() + 320 * 240 * 3);
    // Each decoded byte may differ from the reference decode by at most 3.
    EXPECT_LE(largestDifference(pixels, referenceRgb(small).pixels), 3);
    EXPECT_EQ(CameraIntake::lastFrameSize(), static_cast<int>(small.size()));
}

TEST_F(IntakeFrames, SecondTakerGetsACopyAndTakenImagesStayWithTheirTakers)
{
    center.addUser(ColorFormat_t::RGB);
    center.addUser(ColorFormat_t::RGB);
    source.addJpeg(small);
    source.addJpeg(small);
    intake.receiveImage();
    const ImageHandle first = intake.image(ColorFormat_t::RGB);
    const ImageHandle second = intake.image(ColorFormat_t::RGB);
    EXPECT_NE(first, second);
    // Each image() call hands out a different handle, so each taker holds its own image and two
    // are in use.
    EXPECT_EQ(inUse(), 2);
    intake.receiveImage(); // next frame: neither taken image goes back
    // The two taken images plus the new frame's image.
    EXPECT_EQ(inUse(), 3);
    EXPECT_NE(pool.image(first), nullptr);
}

TEST_F(IntakeFrames, UntakenImagesGoBackAtTheNextFrame)
{
    // Two formats and five frames: each frame makes two images and gives back the previous frame's
    // two untaken ones, so exactly two stay in use.
    center.addUser(ColorFormat_t::YCbCr);
    center.addUser(ColorFormat_t::HLS);
    for (int i = 0; i < 5; ++i)
        source.addJpeg(small);
    for (int i = 0; i < 5; ++i) {
        intake.receiveImage();
        EXPECT_EQ(inUse(), 2);
    }
    EXPECT_EQ(pool.imageCount(0), 10);
}

TEST_F(IntakeFrames, OnlyTheRequestedFormatsAreDecoded)
{
    center.addUser(ColorFormat_t::HSV);
    source.addJpeg(small);
    intake.receiveImage();
    // Only the requested HSV image is made.
    EXPECT_EQ(inUse(), 1);
    EXPECT_EQ(pool.image(intake.image(ColorFormat_t::HSV))->colorFormat(), ColorFormat_t::HSV);
    EXPECT_EQ(intake.image(ColorFormat_t::RGB), (ImageHandle {4, 0}));
}

TEST_F(IntakeFrames, RawFramesServeRgbOnly)
{
    center.addUser(ColorFormat_t::HSV);
    center.addUser(ColorFormat_t::RGB);
    std::vector<std::uint8_t> raw(640 * 480 * 3, 0x42);
    source.frames.push_back({CameraFrame::RawRgb, 640, 480, raw.data(), static_cast<int>(raw.size()), 5});
    intake.receiveImage();
    EXPECT_TRUE(intake.image(ColorFormat_t::HSV).isNone());
    const ImageHandle rgb = intake.image(ColorFormat_t::RGB);
    // A 640 x 480 raw frame falls in size class 1; it has no HSV image, only the RGB copy.
    ASSERT_EQ(rgb.sizeIndex, 1u);
    // The last byte carries the frame's value, so the whole buffer was filled from the frame.
    EXPECT_EQ(pool.image(rgb)->data()[640 * 480 * 3 - 1], 0x42);
    // A raw frame of a foreign size or a wrong data size gives nothing.
    source.connected = true;
    // The previous pass emptied the queue and so dropped the link; connected was set back above.
    // Neither the 384 x 288 frame nor the 5-byte 320 x 240 frame yields an image.
    source.frames.push_back({CameraFrame::RawRgb, 384, 288, raw.data(), 384 * 288 * 3, 0});
    source.frames.push_back({CameraFrame::RawRgb, 320, 240, raw.data(), 5, 0});
    intake.receiveImage();
    EXPECT_TRUE(intake.image(ColorFormat_t::RGB).isNone());
    intake.receiveImage();
    EXPECT_TRUE(intake.image(ColorFormat_t::RGB).isNone());
}

TEST_F(IntakeFrames, FramesOfOtherTypesAreSkippedAndPollingGoesOn)
{
    center.addUser(ColorFormat_t::RGB);
    // The type-1 frame is locked and unlocked but skipped, and the same pass goes on to the JPEG,
    // so both counters reach 2.
    source.frames.push_back({1, 0, 0, nullptr, 0, 0});
    source.addJpeg(small);
    intake.receiveImage();
    EXPECT_EQ(source.locks, 2);
    EXPECT_EQ(source.unlocks, 2);
    EXPECT_FALSE(intake.image(ColorFormat_t::RGB).isNone());
}

TEST_F(IntakeFrames, SizeChangeTakesImagesOfTheNewClass)
{
    center.addUser(ColorFormat_t::RGB);
    source.addJpeg(small);
    source.addJpeg(large);
    source.addJpeg(grey);
    intake.receiveImage();
    EXPECT_EQ(intake.image(ColorFormat_t::RGB).sizeIndex, 0u);
    intake.receiveImage();
    const ImageHandle second = intake.image(ColorFormat_t::RGB);
    // The 640 x 480 frame moves to size class 1.
    ASSERT_EQ(second.sizeIndex, 1u);
    const XKDImage* image = pool.image(second);
    EXPECT_LE(largestDifference(std::vector<std::uint8_t>(image->data(), image->data() + 640 * 480 * 3),
                                referenceRgb(large).pixels),
              3);
    intake.receiveImage(); // one component after three: a fresh decoder
    const ImageHandle third = intake.image(ColorFormat_t::RGB);
    // The grey 320 x 240 frame goes back to class 0 and still matches the reference's three bytes
    // per pixel.
    ASSERT_EQ(third.sizeIndex, 0u);
    const XKDImage* greyImage = pool.image(third);
    EXPECT_LE(largestDifference(std::vector<std::uint8_t>(greyImage->data(), greyImage->data() + 320 * 240 * 3),
                                referenceRgb(grey).pixels),
              3);
}

TEST_F(IntakeFrames, FrameWithoutPoolClassIsDropped)
{
    center.addUser(ColorFormat_t::RGB);
    // A 64 x 48 frame fits no size class, so it yields no image.
    const std::vector<std::uint8_t> odd = fixture("baseline-420.jpg"); // 64 x 48
    source.addJpeg(odd);
    intake.receiveImage();
    EXPECT_TRUE(intake.image(ColorFormat_t::RGB).isNone());
    EXPECT_EQ(inUse(), 0);
    // Even the dropped frame is given back to the source.
    EXPECT_EQ(source.unlocks, 1);
}

TEST_F(IntakeFrames, FailedDecodeShowsNoStalePixelsButATruncatedFrameShowsWhatArrived)
{
    center.addUser(ColorFormat_t::RGB);
    std::vector<std::uint8_t> broken = small;
    // The scan selects Huffman tables that were never defined.
    for (std::size_t p = 0; p + 1 < broken.size(); ++p) {
        if (broken[p] == 0xFF && broken[p + 1] == 0xDA) {
            broken[p + 6] = 0x33;
            break;
        }
    }
    // The first half of the bytes of the same frame.
    const std::vector<std::uint8_t> truncated(small.begin(),
                                              small.begin() + static_cast<std::ptrdiff_t>(small.size() / 2));
    source.addJpeg(broken);
    source.addJpeg(truncated);
    intake.receiveImage();
    // The broken frame yields no image and leaves none in use.
    EXPECT_TRUE(intake.image(ColorFormat_t::RGB).isNone());
    EXPECT_EQ(inUse(), 0);
    intake.receiveImage();
    const ImageHandle shown = intake.image(ColorFormat_t::RGB);
    ASSERT_FALSE(shown.isNone());
    // Its top rows are the frame's own.
    const XKDImage* image = pool.image(shown);
    // Only the first 16 rows are compared, since the rows past the cut need not match the
    // reference.
    const std::vector<std::uint8_t> top(image->data(), image->data() + 320 * 3 * 16);
    const std::vector<std::uint8_t> reference = referenceRgb(small).pixels;
    EXPECT_LE(largestDifference(top, std::vector<std::uint8_t>(reference.begin(), reference.begin() + 320 * 3 * 16)),
              3);
}

TEST_F(IntakeFrames, LostConnectionGivesBackUntakenImages)
{
    center.addUser(ColorFormat_t::RGB);
    center.addUser(ColorFormat_t::HSV);
    source.addJpeg(small);
    intake.receiveImage();
    const ImageHandle taken = intake.image(ColorFormat_t::RGB);
    EXPECT_EQ(inUse(), 2);
    // The link drops with no new frame queued.
    source.connected = false;
    intake.receiveImage();
    EXPECT_EQ(inUse(), 1); // the taken RGB image stays with its taker
    // The untaken HSV image is given back and no longer handed out.
    EXPECT_TRUE(intake.image(ColorFormat_t::HSV).isNone());
    EXPECT_NE(pool.image(taken), nullptr);
}

// Inside the control cycle (kdwrun) a pass never waits: without a new frame it returns at once,
// and every camera block keeps the last frame's image, each taker a copy of its own.
TEST_F(IntakeFrames, APassThatKeepsTheLastFrameNeverWaitsAndLendsCopies)
{
    // A second intake on the same source and center, built with the keep-last-frame pass.
    CameraIntake keeping {source, center, CameraIntake::Pass::KeepsLastFrame};
    // The empty queue now leaves the link up, so frameless passes keep the kept image.
    source.staysConnected = true;
    center.addUser(ColorFormat_t::RGB);
    keeping.receiveImage();
    EXPECT_TRUE(keeping.image(ColorFormat_t::RGB).isNone()) << "no frame yet";
    source.addJpeg(small, 7);
    keeping.receiveImage();
    // One image in use: the kept one, not yet taken.
    EXPECT_EQ(inUse(), 1);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass > 0)
            keeping.receiveImage(); // no new frame
        ImageHandle taken = keeping.image(ColorFormat_t::RGB);
        ImageHandle other = keeping.image(ColorFormat_t::RGB);
        ASSERT_FALSE(taken.isNone()) << pass;
        // In this mode every image() call lends its own copy, so the two takers get different
        // handles for the same frame.
        EXPECT_NE(taken, other);
        EXPECT_EQ(pool.image(taken)->tag(), 7u);
        EXPECT_EQ(pool.image(other)->tag(), 7u);
        // The kept image plus the two copies.
        EXPECT_EQ(inUse(), 3);
        pool.release(taken); // the takers give theirs back; the kept image stays
        pool.release(other);
        EXPECT_EQ(inUse(), 1);
    }
    // Only one frame was handed out across all three passes.
    EXPECT_EQ(source.locks, 1);
    source.addJpeg(small, 8);
    keeping.receiveImage(); // the new frame replaces the kept one
    // Still one in use: the new frame's image replaced the kept one.
    EXPECT_EQ(inUse(), 1);
    ImageHandle newest = keeping.image(ColorFormat_t::RGB);
    EXPECT_EQ(pool.image(newest)->tag(), 8u);
    pool.release(newest);
    source.connected = false; // the link went: nothing is kept
    keeping.receiveImage();
    EXPECT_TRUE(keeping.image(ColorFormat_t::RGB).isNone());
    // With the link gone, the kept image is given back as well.
    EXPECT_EQ(inUse(), 0);
}

} // namespace
