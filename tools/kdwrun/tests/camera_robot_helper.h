#pragma once

// A robot for kdwrun's tests whose camera misbehaves: it exchanges statuses as a robot does,
// and records the commands of every exchange, but its camera sends no frame, one frame only,
// a broken header after which the image channel is closed, or a flood of broken JPEGs.

#include <QString>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CameraRobot
{
public:
    enum class Camera {
        // Never connects to the link's image port: a robot without a camera.
        None,
        // Connects and sends a header whose length no frame has, then closes the channel.
        BadHeader,
        // Connects, sends one raw RGB frame of 320 x 240 and then nothing more.
        OneFrame,
        // Connects and sends JPEG frames that end after their first marker, as fast as they
        // are taken, until the channel closes.
        BrokenJpegFlood,
    };

    explicit CameraRobot(Camera camera);
    ~CameraRobot();
    CameraRobot(const CameraRobot&) = delete;
    CameraRobot& operator=(const CameraRobot&) = delete;

    // "127.0.0.1:PORT".
    QString address() const;
    // The commands of every exchange, one line each ("R1=1"; empty without commands).
    std::vector<std::string> exchanges() const;
    // Whether any exchange asked for camera frames.
    bool imageRequested() const;

private:
    void run();
    void serve(int fd);
    void sendFromCamera(unsigned short imagePort);
    void floodWithBrokenJpegs();

    const Camera camera;
    int listener = -1;
    int imageChannel = -1;
    unsigned short port = 0;
    std::atomic<bool> stopping {false};
    mutable std::mutex lock;
    std::vector<std::string> lines;
    bool asked = false;
    std::thread thread;
    std::thread flood;
};
