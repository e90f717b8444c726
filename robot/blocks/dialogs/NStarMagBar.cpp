/*
 * Draws a bar filled from the bottom in proportion to value over maximum. It is rebuilt into a
 * pixmap on each new value and each resize, and painting only copies that pixmap.
 */
#include "robot/blocks/dialogs/NStarMagBar.h"

#include <QPainter>

// A maximum of 0 becomes 1 so barHeight never divides by zero.
NStarMagBar::NStarMagBar(QWidget* parent, unsigned maximum) : QWidget(parent), maximum(maximum == 0 ? 1 : maximum)
{
    setMinimumSize(16, 60);
}

void NStarMagBar::setValue(unsigned value)
{
    m_value = value;
    redraw();
}

int NStarMagBar::barHeight() const
{
    // Widened before multiplying; e.g. height 60, value 32767 and maximum 65535 give 29 rows.
    return static_cast<int>(static_cast<unsigned long long>(height()) * m_value / maximum);
}

void NStarMagBar::redraw()
{
    picture = QPixmap(size());
    picture.fill(palette().color(backgroundRole()));
    QPainter painter(&picture);
    const int bar = barHeight();
    if (bar > 0)
        painter.fillRect(QRect(0, height() - bar, width(), bar), Qt::green);
    update();
}

void NStarMagBar::resizeEvent(QResizeEvent*)
{
    redraw();
}

void NStarMagBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
