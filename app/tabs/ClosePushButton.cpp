/*
 * A flat close button with no keyboard focus that shows one of three pictures for hover, press and
 * rest. It emits clicked only when the mouse is released inside it.
 */
#include "app/tabs/ClosePushButton.h"

#include "app/widgets/ShellPictures.h"

#include <QMouseEvent>

ClosePushButton::ClosePushButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setToolTip(tr("Close"));
    setFixedSize(22, 20);
    setIconSize(QSize(16, 16));
    setFocusPolicy(Qt::NoFocus);
    showPicture("close.png");
}

void ClosePushButton::showPicture(const char* name)
{
    setIcon(QIcon(shellPicture(QString::fromLatin1(name))));
}

void ClosePushButton::enterEvent(QEnterEvent*)
{
    showPicture("closemouseover.png");
}

void ClosePushButton::leaveEvent(QEvent*)
{
    showPicture("close.png");
}

void ClosePushButton::mousePressEvent(QMouseEvent*)
{
    showPicture("closeclick.png");
}

void ClosePushButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Only a release strictly inside the one-pixel border counts: with a width of 22, x must lie
    // between 0 and 21, exclusive. A release elsewhere keeps the pressed picture until the mouse
    // leaves. The press and release handlers never call QPushButton's own, so clicked comes only
    // from here.
    if (at.x() > 0 && at.y() > 0 && at.x() < width() - 1 && at.y() < height() - 1) {
        showPicture("closemouseover.png");
        Q_EMIT clicked();
    }
}
