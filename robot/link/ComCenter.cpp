/*
 * Implements the robot gateway. Link callbacks run on link threads and only post events;
 * customEvent handles these on ComCenter's thread, where it updates the shown state and host
 * history and emits signals. connectToHost starts an attempt from an idle link. After an error,
 * the single-shot timer either schedules a retry or error() is emitted. A closed connection is
 * either reconnected or reported. The engine's start and stop events switch the link's
 * asynchronous exchange off and on, while exchangeIo, receiveImage and endImageLoop serve the
 * engine through ComCenterServices.
 */
#include "robot/link/ComCenter.h"

#include "kelmariscom/KelmarisCom.h"
#include "platform/TextExcerpt.h"
#include "platform/ThreadHandOver.h"
#include "programs/engine/StateProcessor.h"
#include "programs/engine/StateProcessorStartEvent.h"
#include "programs/engine/StateProcessorStopEvent.h"
#include "robot/link/ComCenterCamera.h"
#include "robot/link/ComCenterConnectedEvent.h"
#include "robot/link/ComCenterConnectionClosedEvent.h"
#include "robot/link/ComCenterErrorEvent.h"
#include "robot/link/ComCenterKelmarisInfoEvent.h"

#include <QCoreApplication>

// Null until main creates the ComCenter; robotLink reads it from any thread.
ComCenter* comCenter = nullptr;
std::atomic<unsigned> serialLineRate {0};
std::atomic<unsigned> lastImageSize {0};

KelmarisCom& robotLink()
{
    // A function-local static, built on first use and kept until the process ends.
    static KelmarisCom idle;
    ComCenter* centre = comCenter;
    return centre ? *centre->com() : idle;
}

ComCenter::ComCenter() : link(std::make_unique<KelmarisCom>())
{
    // Each callback gets this as its user pointer, which the static on* handlers cast back; the
    // destructor resets the link so none outlives the object.
    link->setErrorCallback(&ComCenter::onError, this);
    link->setConnectedCallback(&ComCenter::onConnected, this);
    link->setConnectionClosedCallback(&ComCenter::onConnectionClosed, this);
    link->setKelmarisInfoReceivedCallback(&ComCenter::onKelmarisInfoReceived, this);
    // Single-shot, so each failed attempt schedules one retry, and the lambda retries only while
    // automatic reconnection is on.
    reconnectTimer.setSingleShot(true);
    reconnectTimer.setInterval(reconnectPauseMs);
    connect(&reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_autoReconnect)
            connectToHost();
    });
    // From here on, the engine reaches this object through ComCenterServices.
    ComCenterServices::install(this);
}

ComCenter::~ComCenter()
{
    // Uninstalled first, so the engine stops calling in before the link is destroyed.
    ComCenterServices::install(nullptr);
    // Without callbacks, so nothing is posted to an object that is going away.
    link.reset();
    // Drops the events already queued for this object.
    QCoreApplication::removePostedEvents(this);
}

void ComCenter::connectToHost()
{
    // Any state other than Idle is left alone, so repeated calls start only one attempt.
    if (link->state() != KelmarisComState::Idle)
        return;
    // If init fails, nothing is signalled and shown keeps its value.
    if (!link->init(true))
        return;
    link->connectToHost(m_hostName.toLatin1().toStdString());
    shown = Shown::Connecting;
    Q_EMIT connecting();
}

// The link reports the end of a connection that stood, never of an attempt or of the pause
// between two: that end is told here, and what the attempt had posted before the link's
// thread ended is dropped, so that no late error or connection follows it.
void ComCenter::close()
{
    // Computed before the link is closed, since the state at the call decides.
    const bool attempting = shown == Shown::Connecting && !link->isConnected();
    reconnectTimer.stop();
    // Ends any camera wait in progress.
    imageLoopActive.store(false);
    link->close();
    if (!attempting)
        return;
    // Only for an attempt; a connection that stood is reported by the link's own callback and then
    // by handleClosed.
    for (const QEvent::Type type : {ComCenterConnectedEvent::eventType, ComCenterConnectionClosedEvent::eventType,
                                    ComCenterErrorEvent::eventType, ComCenterKelmarisInfoEvent::eventType})
        QCoreApplication::removePostedEvents(this, type);
    shown = Shown::Idle;
    Q_EMIT connectionClosed();
}

void ComCenter::setHostName(const QString& name)
{
    m_hostName = name;
}

// No signal is emitted, and an address already in the list is added again.
void ComCenter::addHostname(const QString& name)
{
    m_hostnameList.prepend(name);
    m_hostName = name;
}

void ComCenter::clearHostnameList()
{
    m_hostName = QString();
    m_hostnameList.clear();
    // Emitted with the now empty list.
    Q_EMIT hostnameListChanged(m_hostnameList);
}

QString ComCenter::shownHostName() const
{
    // Host names of robots are short; a longer one would not fit a message box's line.
    constexpr qsizetype shownLength = 64;
    return textExcerpt(m_hostName, shownLength);
}

bool ComCenter::isConnected() const
{
    return link->isConnected();
}

void ComCenter::setAutoReconnect(bool on)
{
    m_autoReconnect = on;
    // Turning it off cancels a pending retry; turning it on starts none.
    if (!on)
        reconnectTimer.stop();
}

void ComCenter::setShutdown()
{
    link->setShutdown();
}

void ComCenter::setImagePort(unsigned port)
{
    link->setImagePort(port);
}

unsigned ComCenter::imagePort() const
{
    return link->imagePort();
}

void ComCenter::applyCameraParameters()
{
    // Starts from the link's current record, so fields without a chosen setting keep their values.
    KelmarisCameraParameters record = link->cameraParameters();
    const ComCenterCamera::Parameters chosen = cameraSide().parameters();
    // Any other image size leaves the link's resolution as it was.
    if (chosen.imageSize == 0 || chosen.imageSize == 1)
        record.resolution = static_cast<unsigned char>(chosen.imageSize);
    // Quality 0 sets compression to 1; anything else sets it to 0.
    record.compression = chosen.imageQuality == 0 ? 1 : 0;
    // Only the low byte is kept: 300 becomes 44.
    record.brightness = static_cast<unsigned char>(chosen.brightness & 0xFF);
    record.contrast = static_cast<unsigned char>(chosen.contrast & 0xFF);
    link->setCameraParameters(record);
}

// Codes without a case here, such as 8 and 10, get the generic text.
QString ComCenter::errorMessage(int code) const
{
    switch (code) {
    case 1: return QCoreApplication::translate("MainWindow", "Connection refused.");
    case 2: return QCoreApplication::translate("MainWindow", "Writing to socket failed.");
    case 3: return QCoreApplication::translate("MainWindow", "Reading from socket failed.");
    case 4: return QCoreApplication::translate("MainWindow", "Creating image server socket failed.");
    case 5:
        return QCoreApplication::translate("MainWindow", "Binding image server to port %1 failed.", "%1:portnumber")
            .arg(link->imagePort());
    case 6:
        return QCoreApplication::translate("MainWindow",
                                           "Kelmaris has not been sending anything for more than %1 milliseconds.")
            .arg(link->timeout());
    case 7: return QCoreApplication::translate("MainWindow", "Kelmaris is already in use.");
    case 9: return QCoreApplication::translate("MainWindow", "DNS lookup of %1 failed.").arg(shownHostName());
    case 11: return QCoreApplication::translate("MainWindow", "Winsock2 initialisation failes.");
    case 12:
        //: %1:hostname
        return QCoreApplication::translate("MainWindow",
                                           "The port in %1 is invalid: it must be a number from 1 to 65535.")
            .arg(shownHostName());
    case 13:
        return QCoreApplication::translate("MainWindow", "Kelmaris has not answered for more than %1 milliseconds.")
            .arg(link->timeout());
    default: return QCoreApplication::translate("MainWindow", "Communication error.");
    }
}

QString ComCenter::errorBoxText(int code) const
{
    const QString heading = QCoreApplication::translate("MainWindow", "Communication error.");
    const QString message = errorMessage(code);
    // When the code has no specific message, the heading appears only once: code 8 gives just
    // "Communication error.".
    return message == heading ? heading : heading + QLatin1Char('\n') + message;
}

void ComCenter::setCamera(ComCenterCamera* side)
{
    // Atomic because cameraSide() is read from the cycle and image threads.
    camera.store(side);
}

ComCenterCamera& ComCenter::cameraSide() const
{
    // The default side has no users and default parameters.
    static ComCenterCamera none;
    ComCenterCamera* side = camera.load();
    return side ? *side : none;
}

void ComCenter::exchangeIo()
{
    // Frames are asked for only while some camera block uses them.
    link->setImageRequest(cameraSide().numberOfUsers() > 0);
    // Published for the frequency display.
    serialLineRate.store(link->serialLineFrequency());
    link->receiveIoStatus(true);
}

void ComCenter::receiveImage()
{
    cameraSide().receiveImage(*link, imageLoopActive);
}

void ComCenter::endImageLoop()
{
    // Cleared before the camera side is told, so a pass that checks the flag returns as well.
    imageLoopActive.store(false);
    cameraSide().endImageLoop();
}

QObject* ComCenter::eventReceiver() const
{
    // The interface is const, but the event system needs a non-const receiver.
    return const_cast<ComCenter*>(this);
}

void ComCenter::onConnected(void* user)
{
    // Runs on a link thread and only posts an event, so every state change happens in customEvent.
    postHandOver(static_cast<ComCenter*>(user), new ComCenterConnectedEvent);
}

void ComCenter::onError(void* user, int code)
{
    postHandOver(static_cast<ComCenter*>(user), new ComCenterErrorEvent(code));
}

void ComCenter::onConnectionClosed(void* user)
{
    postHandOver(static_cast<ComCenter*>(user), new ComCenterConnectionClosedEvent);
}

void ComCenter::onKelmarisInfoReceived(void* user)
{
    postHandOver(static_cast<ComCenter*>(user), new ComCenterKelmarisInfoEvent);
}

void ComCenter::customEvent(QEvent* event)
{
    // Paired with postHandOver and called for every event before dispatch.
    receiveHandOver(event);
    switch (static_cast<int>(event->type())) {
    case ComCenterConnectedEvent::eventType: handleConnected(); break;
    case ComCenterConnectionClosedEvent::eventType: handleClosed(); break;
    case ComCenterErrorEvent::eventType: handleError(static_cast<ComCenterErrorEvent*>(event)->code()); break;
    // While the engine runs, asynchronous exchange is off; when it stops, the exchange is back on
    // and any image wait is ended.
    case StateProcessorStartEvent::eventType: link->stopAsyncCommunication(); break;
    case StateProcessorStopEvent::eventType:
        imageLoopActive.store(false);
        link->startAsyncCommunication();
        break;
    case ComCenterKelmarisInfoEvent::eventType: handleInfo(); break;
    default: break;
    }
}

// The exchange mode is chosen here rather than on the link's thread, which must not be the
// one to bring the process-wide engine into being.
void ComCenter::handleConnected()
{
    // Matches the engine's state at connect time, since the start and stop events only report
    // changes.
    if (isAnyStateRunning())
        link->stopAsyncCommunication();
    else
        link->startAsyncCommunication();
    shown = Shown::Connected;
    // Counts established connections only.
    ++m_connectionCount;
    // Moves the address to the front: with a connected, [b, a, c] becomes [a, b, c]; removeOne
    // drops only the first copy.
    m_hostnameList.removeOne(m_hostName);
    m_hostnameList.prepend(m_hostName);
    Q_EMIT hostnameListChanged(m_hostnameList);
    Q_EMIT connected();
}

void ComCenter::handleClosed()
{
    if (m_autoReconnect) {
        // A dropped connection is retried at once, without the timer's pause.
        connectToHost();
    } else {
        shown = Shown::Idle;
        Q_EMIT connectionClosed();
    }
}

void ComCenter::handleError(int code)
{
    // The failed link is closed and the timer waits reconnectPauseMs; shown stays Connecting, so
    // the window sees one continuing attempt.
    if (m_autoReconnect) {
        imageLoopActive.store(false);
        link->close();
        shown = Shown::Connecting;
        reconnectTimer.start();
        Q_EMIT retrying(code);
    } else {
        shown = Shown::Idle;
        Q_EMIT error(code);
    }
}

void ComCenter::handleInfo()
{
    // Emitted only when the robot reports passive mode.
    if (link->kelmarisInfo().passive)
        Q_EMIT passiveMode();
}
