// kdwrun's --camera option: the file becomes the camera frame of every image cycle.
#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDImage.h"
#include "programs/engine/ComCenterServices.h"
#include "tools/kdwrun/CameraHook.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraIntake.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraHook, FileFeedsTheIntakeOfEveryImageCycle)
{
    QString errors;
    QTextStream err(&errors);
    QStringList arguments {QStringLiteral("program.kdw"), QStringLiteral("--camera"),
                           QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"), QStringLiteral("--cycles"),
                           QStringLiteral("3")};
    CameraHook hook;
    // takeArguments consumes --camera and its path from the list and leaves the other arguments in
    // their order, as the next check shows.
    ASSERT_TRUE(hook.takeArguments(arguments, err));
    EXPECT_EQ(arguments,
              (QStringList {QStringLiteral("program.kdw"), QStringLiteral("--cycles"), QStringLiteral("3")}));
    ASSERT_NE(hook.intake(), nullptr);
    CameraCenter::current().addUser(ColorFormat_t::HSV);
    // Each receiveImage through the engine services runs one intake cycle, and the frame's tag
    // counts cycles from 1: cycle 0 gives tag 1 and cycle 2 gives tag 3.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ComCenterServices::current().receiveImage();
        const ImageHandle handle = hook.intake()->image(ColorFormat_t::HSV);
        ASSERT_EQ(handle.sizeIndex, 0u);
        EXPECT_EQ(ImagePool::global()->image(handle)->tag(), static_cast<std::uint32_t>(cycle + 1));
        // The handle from image() is const, so a copy is released to give the frame back to the
        // global pool.
        ImageHandle owned = handle;
        ImagePool::global()->release(owned);
    }
    CameraCenter::current().removeUser(ColorFormat_t::HSV);
}

TEST(CameraHook, MissingOrUnreadableFrameIsRefused)
{
    // The option with no path, a path that does not exist, and an existing file that is not an
    // image.
    const QStringList cases[] = {
        {QStringLiteral("program.kdw"), QStringLiteral("--camera")},
        {QStringLiteral("--camera"), QStringLiteral("/no/such/frame.jpg")},
        {QStringLiteral("--camera"), QStringLiteral(IMAGING_TEST_DATA "/make-fixtures.sh")},
    };
    for (QStringList arguments : cases) {
        QString errors;
        QTextStream err(&errors);
        CameraHook hook;
        EXPECT_FALSE(hook.takeArguments(arguments, err)) << arguments.join(' ').toStdString();
        // The stream buffers what it is given, so it is flushed before errors is checked.
        err.flush();
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(hook.intake(), nullptr);
    }
}

TEST(CameraHook, WithoutTheOptionNothingIsInstalled)
{
    QString errors;
    QTextStream err(&errors);
    QStringList arguments {QStringLiteral("program.kdw")};
    CameraHook hook;
    // Without --camera the arguments are accepted and no intake is made.
    EXPECT_TRUE(hook.takeArguments(arguments, err));
    EXPECT_EQ(hook.intake(), nullptr);
}

} // namespace
