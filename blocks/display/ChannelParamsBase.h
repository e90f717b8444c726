/*
 * Declares the channel panel's form. The widgets are public pointers so that a subclass can rewire
 * and restyle them. The layouts are protected, and the slots are virtual, to be served by a
 * subclass.
 */
#pragma once

#include <QWidget>

// Forward declarations suffice because only pointers to these classes appear here.
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The form of a scope channel's settings panel: show switch, vertical position,
// vertical scale and trigger. Its slots only warn; ChannelParams serves them.
class ChannelParamsBase : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelParamsBase(QWidget* parent);

    // Each pointer is set by the constructor, and the widget is parented to the panel.
    QCheckBox* channelVisible;
    QLabel* vpositionTextLabel;
    QPushButton* yplusPb;
    QPushButton* yminusPb;
    QPushButton* plusPb;
    QPushButton* minusPb;
    QLabel* scaleY_Label;
    QPushButton* trigger_pushButton;
    QPushButton* tplusPb;
    QPushButton* tminusPb;

public Q_SLOTS:
    virtual void channel_pushButton_toggled_Slot(bool on);
    virtual void trigger_pushButton_clicked_Slot();
    virtual void minus_clicked_Slot();
    virtual void plus_clicked_Slot();
    virtual void yplus_clicked_Slot();
    virtual void yminus_clicked_Slot();
    virtual void tplus_clicked_Slot();
    virtual void tminus_clicked_Slot();
    virtual void positionY_slider_valueChanged_Slot(int value);
    virtual void scaleY_dial_valueChanged_Slot(int value);
    virtual void trigger_slider_valueChanged_Slot(int value);

protected:
    // The row layouts, kept for subclasses; they live inside ChannelParamsBaseLayout.
    QVBoxLayout* ChannelParamsBaseLayout;
    QHBoxLayout* layout10;
    QHBoxLayout* layout12;
    QHBoxLayout* layout11;
};
