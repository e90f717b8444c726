/*
 * Implements the connection status button and its corner tooltip. The button listens to
 * comCenter's connecting, connected, closed, passive and error signals; each handler sets the
 * status text and the icon. While connecting, a timer cycles three icons every animationMs. A user
 * toggle runs RobotConnection's connect or disconnect command, while the handlers change the
 * checked state under a signal blocker so they don't run those commands. Tooltip events go to
 * WifiStatusTip, which reads statusText back from the button.
 */
#include "robot/link/widgets/WifiStatus.h"

#include "robot/link/ComCenter.h"
#include "robot/link/widgets/RobotConnection.h"
#include "robot/link/widgets/RobotPictures.h"

#include <QHelpEvent>
#include <QToolTip>

QRect WifiStatusTip::tipArea(const QPoint& position) const
{
    // The square sits flush with the button's right edge. For example, a 60 px wide button gives x
    // 20..59 and y 0..39.
    const QRect square(button.width() - tipSize, 0, tipSize, tipSize);
    return square.contains(position) ? square : QRect();
}

void WifiStatusTip::maybeTip(const QPoint& position) const
{
    const QRect area = tipArea(position);
    if (area.isEmpty() || button.statusText().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Passing the area lets Qt hide the tip once the pointer leaves the square. The const_cast is
    // needed because showText takes a non-const widget.
    QToolTip::showText(button.mapToGlobal(position), button.statusText(), const_cast<WifiStatus*>(&button), area);
}

namespace {
QString shownHostName()
{
    // Without comCenter the host part is empty, so the text reads e.g. "Connecting to ."
    return comCenter ? comCenter->shownHostName() : QString();
}
} // namespace

WifiStatus::WifiStatus(QWidget* parent)
    : QToolButton(parent), timer(new QTimer(this)), tip(std::make_unique<WifiStatusTip>(*this))
{
    animation[0] = RobotPictures::pixmap(QStringLiteral("wifi_connect1.png"));
    animation[1] = RobotPictures::pixmap(QStringLiteral("wifi_connect2.png"));
    animation[2] = RobotPictures::pixmap(QStringLiteral("wifi_connect3.png"));
    disconnected = RobotPictures::pixmap(QStringLiteral("wifi_disconnect.png"));
    passive = RobotPictures::pixmap(QStringLiteral("wifi_connect3passive.png"));
    timer->setInterval(animationMs);
    connect(timer, &QTimer::timeout, this, &WifiStatus::timer_timeout);
    if (comCenter) {
        connect(comCenter, &ComCenter::connecting, this, &WifiStatus::connecting);
        connect(comCenter, &ComCenter::connected, this, &WifiStatus::connected);
        connect(comCenter, &ComCenter::connectionClosed, this, &WifiStatus::connectionClosed);
        connect(comCenter, &ComCenter::passiveMode, this, &WifiStatus::passiveMode);
        // An error is handled the same as a closed connection.
        connect(comCenter, &ComCenter::error, this, &WifiStatus::connectionClosed);
    }
    setCheckable(true);
    setAutoRaise(true);
    setIconSize(disconnected.size());
    // Starts unchecked with the crossed-out picture until a comCenter signal changes it.
    showPicture(disconnected);
    connect(this, &QToolButton::toggled, this, &WifiStatus::toggled_Slot);
}

WifiStatus::~WifiStatus() = default;

void WifiStatus::showPicture(const QPixmap& picture)
{
    setIcon(QIcon(picture));
}

// Switching by the connection's own signals must not run the command of a click again.
void WifiStatus::setCheckedQuietly(bool on)
{
    const QSignalBlocker quiet(this);
    setChecked(on);
}

void WifiStatus::connecting()
{
    setCheckedQuietly(true);
    //: 1:hostname
    m_statusText = QObject::tr("Connecting to %1.").arg(shownHostName());
    timer->start();
}

void WifiStatus::timer_timeout()
{
    showPicture(animation[index]);
    // Cycles 0, 1, 2, 0 and so on. index is not reset, so a new attempt continues from the frame
    // where the last one stopped.
    index = (index + 1) % 3;
}

void WifiStatus::connected()
{
    //: Netzwerkverbindung zu %1 aktiv.
    m_statusText = QObject::tr("Connection to %1 active.").arg(shownHostName());
    timer->stop();
    showPicture(animation[2]);
}

void WifiStatus::connectionClosed()
{
    //: Keine Netzwerkverbindung etabliert.
    m_statusText = QObject::tr("Not connected.");
    timer->stop();
    showPicture(disconnected);
    setCheckedQuietly(false);
}

void WifiStatus::passiveMode()
{
    m_statusText = QObject::tr("Connected to %1 in passive mode.").arg(shownHostName());
    showPicture(passive);
}

void WifiStatus::toggled_Slot(bool on)
{
    if (on)
        RobotConnection::connectRobot();
    else
        RobotConnection::disconnectRobot();
}

bool WifiStatus::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        tip->maybeTip(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QToolButton::event(event);
}
