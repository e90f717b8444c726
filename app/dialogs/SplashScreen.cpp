/*
 * Shows the startup picture with a version line, a "Loading ..." caption and a grey progress bar
 * that grows by one step each time step() is called. Every repaint runs drawContents, which paints
 * the version text first and then works out the bar's width from the current step count.
 */
#include "app/dialogs/SplashScreen.h"

#include "DrasvelVersion.h"
#include "app/widgets/ShellPictures.h"

#include <QCoreApplication>
#include <QPainter>

// The painter's previous font is saved here and restored at the end, so the caller's later drawing
// keeps its own font.
void drawVersionText(QPainter* painter)
{
    const QFont remembered = painter->font();
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(QPoint(197, 260),
                      QCoreApplication::translate("QSplashScreen", "Version %1.%2 Build %3")
                          .arg(DRASVEL_VERSION_MAJOR)
                          .arg(DRASVEL_VERSION_MINOR)
                          .arg(DRASVEL_VERSION_PATCH));
    painter->setFont(remembered);
}

SplashScreen::SplashScreen() : QSplashScreen(shellPicture(QStringLiteral("splashscreen.png")))
{
    // Paints once at once, so the picture and text show before the first step.
    repaint();
}

void SplashScreen::step()
{
    ++m_progress;
    repaint();
}

int SplashScreen::barWidth(int splashWidth, unsigned progress)
{
    // The bar grows by splashWidth/50 pixels per step, less 10; e.g. width 400 with 3 steps gives
    // 400*3/50-10 = 14. A result of 5 or less gives 0, so no sliver is drawn.
    const int b = static_cast<int>(static_cast<unsigned>(splashWidth) * progress / 50u) - 10;
    return b > 5 ? b : 0;
}

void SplashScreen::drawContents(QPainter* painter)
{
    drawVersionText(painter);
    const int w = width();
    const int h = height();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(QPoint(5, h - 1 - 34), QCoreApplication::translate("QSplashScreen", "Loading ..."));
    // With no step taken yet there is no bar at all.
    const int bar = m_progress > 0 ? barWidth(w, m_progress) : 0;
    if (bar > 0) {
        painter->setPen(Qt::darkGray);
        painter->setBrush(Qt::darkGray);
        painter->drawRect(5, h - 1 - 24, bar, 15);
    }
}
