#include "blocks/display/ChannelPushButton.h"

#include <QStyle>
#include <QStyleOptionButton>

ChannelPushButton::ChannelPushButton(QWidget* parent, unsigned channel) : QPushButton(parent), channel(channel)
{
    // As wide as its text: "Kanal1 >>" needs more room than "Ch1 >>".
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(buttonHeight);
    connect(this, &QAbstractButton::clicked, this, &ChannelPushButton::clicked_Slot);
}

// The style's margins around the text, without the least width some styles give every
// push button: three of these stand in one row above the screen.
QSize ChannelPushButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int margins = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this)
        + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return QSize(fontMetrics().horizontalAdvance(text()) + margins, buttonHeight);
}

QSize ChannelPushButton::minimumSizeHint() const
{
    return sizeHint();
}

void ChannelPushButton::clicked_Slot()
{
    emit clicked(channel);
}
