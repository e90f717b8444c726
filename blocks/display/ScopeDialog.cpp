/*
 * Builds and runs the scope's page: a column with one button per channel, a time button and the
 * plotter, followed on the right by whichever channel panels and time panel are open. Opening or
 * closing a panel goes through showChannelPanel or showTimePanel. These keep the layout order,
 * store the state in the scope's paramsShown or timeShown and refit the page. The open state
 * handed in at construction is copied, so the page can restore it while it is built without that
 * counting as an edit. Later button clicks toggle the scope's own flags and mark the node
 * modified.
 */
#include "blocks/display/ScopeDialog.h"

#include "blocks/display/ChannelParams.h"
#include "blocks/display/ChannelPushButton.h"
#include "blocks/display/Plotter.h"
#include "blocks/display/Scope.h"
#include "blocks/display/TimeScale.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString arrows(bool shown)
{
    return shown ? QStringLiteral("<<") : QStringLiteral(">>");
}

} // namespace

// Copies the three open flags, because building the page writes the scope's flags as it restores
// each panel.
ScopeDialog::ScopeDialog(QWidget* view, Scope* scope, const std::atomic<bool>* paramsShown, bool timeShown)
    : NodeDialog(view, scope)
    , panelShownAtOpen {paramsShown[0], paramsShown[1], paramsShown[2]}
    , timePanelShownAtOpen(timeShown)
    , backgroundColor(200, 200, 200)
    , scope(scope)
{
    // Each dialog update redraws the plotter.
    connect(this, &NodeDialog::updateCustomWidget, this, &ScopeDialog::updateCustomWidget_Slot);
}

QWidget* ScopeDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    mainLayout = new QHBoxLayout(page);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < Scope::channels; ++c) {
        channelPanels[c] = new ChannelParams(page, unsigned(c), scope);
        // Panels start hidden and outside the layout; showChannelPanel inserts them when they
        // open.
        channelPanels[c]->hide();
    }
    timePanel = new TimeScale(page, scope);
    timePanel->hide();
    QPalette background = palette();
    background.setColor(QPalette::Window, backgroundColor);
    setPalette(background);
    //: Kanal
    channelText = tr("Ch");
    timeText = tr("Time");
    // The button labels are built from channelText and timeText, so these must be set first; the
    // plot column goes in at index 0 with stretch 1, so it takes the spare width.
    mainLayout->addWidget(createPlotColumn(page), 1);
    // Connected only after createPlotColumn, which creates the plotter; a settings change both
    // repaints and marks the node modified.
    for (ChannelParams* panel : channelPanels) {
        connect(panel, &ChannelParams::paramsChanged, plotter, &Plotter::paramsChanged);
        connect(panel, &ChannelParams::paramsChanged, this, &ScopeDialog::edited);
    }
    connect(scope, &Scope::timescaleChanged, plotter, &Plotter::timescaleChanged);
    connect(scope, &Scope::timescaleChanged, this, &ScopeDialog::edited);
    // Restored in channel order, so each panel's position counts the lower panels already shown;
    // no setNodeModified is called on this path.
    for (int c = 0; c < Scope::channels; ++c) {
        if (panelShownAtOpen[c])
            showChannelPanel(c, true);
    }
    if (timePanelShownAtOpen)
        showTimePanel(true);
    connect(scope, &Scope::timescaleChanged, timePanel, &TimeScale::on_timescale_changed);
    connect(timePanel, &TimeScale::copy, plotter, &Plotter::onCopy);
    return page;
}

QWidget* ScopeDialog::createPlotColumn(QWidget* page)
{
    auto* column = new QWidget(page);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QHBoxLayout;
    for (int c = 0; c < Scope::channels; ++c) {
        channelButtons[c] = new ChannelPushButton(column, unsigned(c));
        channelButtons[c]->setText(channelText + QString::number(c + 1) + QStringLiteral(" >>"));
        QPalette colours = channelButtons[c]->palette();
        colours.setColor(QPalette::ButtonText, scopeChannelColors[c]);
        channelButtons[c]->setPalette(colours);
        connect(channelButtons[c], &ChannelPushButton::clicked, this, &ScopeDialog::channel_pushButton_clicked_Slot);
        buttonRow->addWidget(channelButtons[c]);
    }
    timeButton = new QPushButton(timeText + QStringLiteral(" >>"), column);
    timeButton->setFixedSize(55, 25);
    connect(timeButton, &QPushButton::clicked, this, &ScopeDialog::time_clicked);
    buttonRow->addWidget(timeButton);
    buttonRow->addStretch(1);
    columnLayout->addLayout(buttonRow);
    plotter = new Plotter(column, scope);
    columnLayout->addWidget(plotter, 1);
    return column;
}

void ScopeDialog::showChannelPanel(int channel, bool show)
{
    ChannelParams* panel = channelPanels[channel];
    if (show) {
        // Index 0 is the plot column, so the panel goes after it and after each lower channel's
        // open panel: with channels 0 and 2 open, showing channel 1 gives 1 + 1 = 2, ahead of
        // channel 2's panel. The time panel is appended at the end, so it stays after every
        // channel panel.
        int position = 1;
        for (int c = 0; c < channel; ++c)
            position += channelPanels[c]->isHidden() ? 0 : 1;
        mainLayout->insertWidget(position, panel);
        panel->show();
    } else {
        mainLayout->removeWidget(panel);
        panel->hide();
    }
    // Stored in the scope, where the clicks read it to toggle and from where it is saved.
    scope->paramsShown[channel] = show;
    fitPanels();
    channelButtons[channel]->setText(channelText + QString::number(channel + 1) + QStringLiteral(" ") + arrows(show));
    channelButtons[channel]->update();
}

void ScopeDialog::showTimePanel(bool show)
{
    if (show) {
        mainLayout->addWidget(timePanel);
        timePanel->show();
    } else {
        mainLayout->removeWidget(timePanel);
        timePanel->hide();
    }
    scope->timeShown = show;
    fitPanels();
    timeButton->setText(timeText + QStringLiteral(" ") + arrows(show));
}

void ScopeDialog::fitPanels()
{
    // Activating the layout first makes it take the added or removed panel into account before the
    // page is fitted.
    mainLayout->activate();
    fitCustomPage();
}

// The open panels are saved with the program, so the user's opening or closing one
// marks it modified; the page that shows the saved panels again while it is built
// leaves the program as it was.
void ScopeDialog::channel_pushButton_clicked_Slot(unsigned int channel)
{
    showChannelPanel(int(channel), !scope->paramsShown[channel]);
    setNodeModified();
}

void ScopeDialog::time_clicked()
{
    showTimePanel(!scope->timeShown);
    setNodeModified();
}

void ScopeDialog::edited()
{
    setNodeModified();
}

void ScopeDialog::updateCustomWidget_Slot(int)
{
    // The update id is ignored.
    plotter->redraw();
}

NodeDialog* Scope::createDialog(QWidget* parent)
{
    // The atomic timeShown is read once here and passed on as a plain bool.
    return new ScopeDialog(parent, this, paramsShown, timeShown);
}
