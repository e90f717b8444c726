/*
 * Counts quick clicks: every press restarts a 250 ms single-shot timer whose timeout sets the
 * count back to zero, so only a tenth press in a quick series completes it. Each completed series
 * raises a count shared by all instances, emits it, and opens a game window on odd counts or a
 * picture dialog on even ones.
 */
#include "app/game/OsterEi.h"

#include "app/game/QTetrix.h"
#include "app/widgets/ShellPictures.h"

#include <QDialog>
#include <QPalette>
#include <QTimer>

namespace {
int completedSeries = 0;
}

OsterEi::OsterEi(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OsterEi::timer_timeout);
}

int OsterEi::seriesCount()
{
    return completedSeries;
}

void OsterEi::mousePressEvent(QMouseEvent*)
{
    m_timer->start(250);
    // Presses one to nine only count; the tenth press in a series goes on.
    if (++m_clicks <= 9)
        return;
    m_clicks = 0;
    ++completedSeries;
    Q_EMIT seriesCompleted(completedSeries);
    openSurprise(completedSeries);
}

void OsterEi::timer_timeout()
{
    m_clicks = 0;
}

void OsterEi::openSurprise(int series)
{
    // Tests watch the signal and do not open windows.
    if (property("quiet").toBool())
        return;
    if (series % 2 == 1) {
        (new QTetrix)->show();
        return;
    }
    // The dialog lives on the stack, and exec below blocks until it is closed.
    QDialog picture;
    const QPixmap image = shellPicture(QStringLiteral("ostern.png"));
    picture.setFixedSize(image.deviceIndependentSize().toSize());
    QPalette background = picture.palette();
    background.setBrush(QPalette::Window, QBrush(image));
    picture.setPalette(background);
    picture.exec();
}
