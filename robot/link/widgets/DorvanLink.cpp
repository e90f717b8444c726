/*
 * A clickable logo label: the cursor turns into a pointing hand while over it, and any mouse press
 * opens webPage in the desktop's browser.
 */
#include "robot/link/widgets/DorvanLink.h"

#include "robot/link/widgets/RobotPictures.h"

#include <QDesktopServices>

const QUrl DorvanLink::webPage(QStringLiteral("https://www.dorvan-robotics.example/"));

DorvanLink::DorvanLink(QWidget* parent) : QLabel(parent)
{
    setPixmap(RobotPictures::pixmap(QStringLiteral("DorvanLogo20.png")));
    setAlignment(Qt::AlignCenter);
}

void DorvanLink::enterEvent(QEnterEvent*)
{
    setCursor(Qt::PointingHandCursor);
}

void DorvanLink::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void DorvanLink::mousePressEvent(QMouseEvent*)
{
    QDesktopServices::openUrl(webPage);
}
