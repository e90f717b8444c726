#pragma once

#include <QPushButton>

// A scope channel's button over the screen; tells which channel was clicked.
class ChannelPushButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int buttonHeight = 25;

    ChannelPushButton(QWidget* parent, unsigned channel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked(unsigned int channel);

public Q_SLOTS:
    void clicked_Slot();

private:
    unsigned channel;
};
