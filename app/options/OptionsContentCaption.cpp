/*
 * A 20-pixel bar that paints its background picture stretched over its whole area, and the current
 * caption in bold white 9-point text inset 10 pixels from the left.
 */
#include "app/options/OptionsContentCaption.h"

#include "app/widgets/ShellPictures.h"
#include "programs/engine/ShellServices.h"

#include <QPainter>

OptionsContentCaption::OptionsContentCaption(QWidget* parent)
    : QWidget(parent), m_background(shellPicture(QStringLiteral("optionscontentcaption.png")))
{
    setObjectName(QStringLiteral("optionscontentcaption"));
    // The pixmap covers the whole rect, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(20);
}

void OptionsContentCaption::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void OptionsContentCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
    QFont font(applicationFontFamily, 9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect().translated(10, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
