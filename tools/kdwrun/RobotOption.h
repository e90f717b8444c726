#pragma once

#include <QString>

#include <memory>

class ComCenter;
class QTextStream;
class RobotCamera;

// kdwrun's "--robot HOST[:PORT]": connects to a robot (or the simulator) before the
// program starts; the engine's exchange then runs after every cycle as in drasvel, and
// the robot's camera frames reach the camera blocks as in drasvel, except that the cycle
// never waits for one: camera blocks keep the last frame, or have none.
class RobotOption
{
public:
    static constexpr int connectWaitMs = 5000;
    // How long a link that has ended may take to say why.
    static constexpr int reasonWaitMs = 1000;

    RobotOption();
    ~RobotOption();

    // Connects, with the link's image server on that port (0: any free one); false with a
    // message when no connection could be made. Without the robot's camera (frames come from
    // a file) the robot is not asked for frames.
    bool connect(const QString& host, unsigned imagePort, QTextStream& err, bool withCamera = true);
    // Empty while the connection stands or none was made; else why it ended, in the words
    // drasvel's window uses.
    QString lostReason();

private:
    std::unique_ptr<ComCenter> centre;
    std::unique_ptr<RobotCamera> camera;
    QString m_host;
    int m_failure = 0;
    bool m_closed = false;
};
