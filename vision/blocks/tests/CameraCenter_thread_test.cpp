// The engine thread reads the camera users every cycle while other threads register blocks.
#include "vision/blocks/camera/CameraCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The engine thread polls the user count nonstop while the main thread and the image thread each
// add and remove one user 2000 times. At most two users are registered at once, so any read
// outside 0 to 2 is counted as impossible.
TEST(CameraCenterThreads, UserCountsReadWhileBlocksComeAndGo)
{
    CameraCenter center;
    std::atomic<bool> done {false};
    std::atomic<int> impossible {0};
    std::thread engine([&] {
        while (!done.load()) {
            const int users = center.numberOfUsers();
            if (users < 0 || users > 2)
                impossible.fetch_add(1);
        }
    });
    std::thread image([&] {
        for (int i = 0; i < 2000; ++i) {
            center.addUser(ColorFormat_t::HSV);
            center.requestedFormats();
            center.removeUser(ColorFormat_t::HSV);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        center.addUser(ColorFormat_t::RGB);
        center.removeUser(ColorFormat_t::RGB);
    }
    image.join();
    // done is set only after the image thread has joined, so the engine keeps reading through
    // every add and remove.
    done.store(true);
    engine.join();
    EXPECT_EQ(impossible.load(), 0);
    EXPECT_EQ(center.numberOfUsers(), 0);
}

} // namespace
