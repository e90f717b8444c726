#include "tools/kdwrun/RobotOption.h"

#include <QTextStream>

#include "kelmariscom/KelmarisCom.h"
#include "robot/link/ComCenter.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/RobotCamera.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Runs the centre's events, which turn the link's callbacks into signals, until the
// condition holds or the time is up.
template <typename Condition>
void waitFor(ComCenter& centre, Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs) {
        QThread::msleep(2);
        QCoreApplication::sendPostedEvents(&centre);
    }
}

} // namespace

RobotOption::RobotOption() = default;

RobotOption::~RobotOption()
{
    if (!centre)
        return;
    comCenter = nullptr;
    centre->close();
    CameraCenter::current().setParameterSender(nullptr);
    centre->setCamera(nullptr);
}

bool RobotOption::connect(const QString& host, unsigned imagePort, QTextStream& err, bool withCamera)
{
    m_host = host;
    centre = std::make_unique<ComCenter>();
    comCenter = centre.get();
    if (withCamera) {
        // As drasvel joins them: camera blocks get the link's frames, the robot the chosen
        // settings. The image pass runs inside the cycle here, so it must not wait for a frame.
        camera =
            std::make_unique<RobotCamera>(*centre->com(), CameraCenter::current(), CameraIntake::Pass::KeepsLastFrame);
        centre->setCamera(camera.get());
        CameraCenter::current().setParameterSender([this] { centre->applyCameraParameters(); });
    }
    QObject::connect(centre.get(), &ComCenter::error, [this](int code) { m_failure = code; });
    QObject::connect(centre.get(), &ComCenter::connectionClosed, [this] { m_closed = true; });
    centre->setImagePort(imagePort);
    centre->setHostName(host);
    centre->connectToHost();
    waitFor(
        *centre, [this] { return centre->isConnected() || m_failure != 0; }, connectWaitMs);
    if (!centre->isConnected()) {
        err << "kdwrun: no connection to " << host << ": "
            << (m_failure ? centre->errorMessage(m_failure) : QStringLiteral("no answer.")) << Qt::endl;
        return false;
    }
    // The synchronous engine runs the exchange itself from the first cycle on.
    centre->com()->stopAsyncCommunication();
    return true;
}

QString RobotOption::lostReason()
{
    if (!centre || centre->isConnected())
        return QString();
    // The link is idle before its callback posts why; that comes a moment later.
    waitFor(
        *centre, [this] { return m_failure != 0 || m_closed; }, reasonWaitMs);
    if (m_failure != 0)
        return centre->errorMessage(m_failure);
    //: %1:hostname
    return QCoreApplication::translate("MainWindow", "Connection to %1 closed.").arg(m_host);
}
