/*
 * Declares the scope's page, which keeps pointers to the widgets it builds in createCustomWidget
 * and exposes them through accessors. Its slots are wired to the buttons and panels. The settings
 * live in the Scope; the dialog stores only the open state seen at construction.
 */
#pragma once

#include "programs/dialogs/NodeDialog.h"

#include <QColor>
#include <QVector>

class ChannelParams;
class ChannelPushButton;
class Plotter;
class QHBoxLayout;
class QPushButton;
class Scope;
class TimeScale;

// The scope's page: the screen under a row of buttons that open one settings panel
// per channel and a time-base panel beside it.
class ScopeDialog : public NodeDialog
{
    Q_OBJECT

public:
    ScopeDialog(QWidget* view, Scope* scope, const std::atomic<bool>* paramsShown, bool timeShown);

    QWidget* createCustomWidget(QWidget* parent) override;
    void showChannelPanel(int channel, bool show);
    void showTimePanel(bool show);

    Plotter* screen() const { return plotter; }
    ChannelPushButton* channelButton(int channel) const { return channelButtons[channel]; }
    QPushButton* timePanelButton() const { return timeButton; }
    ChannelParams* channelPanel(int channel) const { return channelPanels[channel]; }
    TimeScale* timeScalePanel() const { return timePanel; }
    QHBoxLayout* pageLayout() const { return mainLayout; }

public Q_SLOTS:
    void channel_pushButton_clicked_Slot(unsigned int channel);
    void time_clicked();
    void edited();
    void updateCustomWidget_Slot(int id);

private:
    QWidget* createPlotColumn(QWidget* page);
    void fitPanels();

    // Copy of the scope's paramsShown taken at construction, one entry per channel, read while the
    // page is built.
    QVector<bool> panelShownAtOpen;
    bool timePanelShownAtOpen;
    QColor backgroundColor;
    // Indexed by channel and sized to Scope::channels, which is 3.
    ChannelPushButton* channelButtons[3] {};
    QPushButton* timeButton = nullptr;
    QString channelText;
    QString timeText;
    Plotter* plotter = nullptr;
    Scope* scope;
    ChannelParams* channelPanels[3] {};
    TimeScale* timePanel = nullptr;
    QHBoxLayout* mainLayout = nullptr;
};
