/*
 * Builds the main window's toolbar and passes its buttons on to MainWindow commands: four file
 * buttons call the document commands, and three checkable run buttons (Start, Pause, Stop) call
 * the run commands from their toggled signals. updateButtons mirrors the current program's run
 * state into those three buttons, and setOn changes a check without emitting toggled, so mirroring
 * never triggers a command. The toggle handlers call setOn to re-check Start or Stop where a click
 * should not leave that button up. The robot link widgets and a game widget fill the rest of the
 * bar.
 */
#include "app/window/Toolbar.h"

#include "app/core/ChartSupport.h"
#include "app/game/OsterEi.h"
#include "app/widgets/ShellPictures.h"
#include "app/window/MainWindow.h"
#include "app/window/ToolbarButton.h"
#include "programs/documents/StateBase.h"
#include "robot/link/widgets/DorvanLink.h"
#include "robot/link/widgets/IpAddressInput.h"
#include "robot/link/widgets/WifiStatus.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

Toolbar::Toolbar(MainWindow* window) : QToolBar(tr("Toolbar"), window), m_window(window)
{
    setObjectName(QStringLiteral("toolbar"));
    setMovable(false);
    addFileButton(QStringLiteral("state.png"), tr("New function block program"), &Toolbar::on_newstate_clicked);
    addFileButton(QStringLiteral("statechart.png"), tr("New flow control program"), &Toolbar::on_newstatechart_clicked);
    addFileButton(QStringLiteral("fileopen.xpm"), tr("Open file"), &Toolbar::on_open_clicked);
    addFileButton(QStringLiteral("filesave.xpm"), tr("Save file"), &Toolbar::on_save_clicked);
    addSeparator();
    m_start = addRunButton(QStringLiteral("start"), tr("Start"), &Toolbar::on_start_toggled);
    m_pause = addRunButton(QStringLiteral("pause"), tr("Pause"), &Toolbar::on_pause_toggled);
    m_stop = addRunButton(QStringLiteral("stop"), tr("Stop - Press twice or Ctrl+Space to stop all"),
                          &Toolbar::on_stop_toggled);
    addSeparator();
    // The address entry stretches here once the robot link fills it.
    m_connectionArea = new QWidget(this);
    m_connectionArea->setObjectName(QStringLiteral("connectionArea"));
    auto* connectionLayout = new QHBoxLayout(m_connectionArea);
    connectionLayout->setContentsMargins(0, 0, 0, 0);
    m_connectionArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connectionLayout->addWidget(new IpAddressInput(m_connectionArea), 1);
    connectionLayout->addWidget(new WifiStatus(m_connectionArea));
    connectionLayout->addWidget(new DorvanLink(m_connectionArea));
    addWidget(m_connectionArea);
    auto* spacer = new QWidget(this);
    spacer->setMinimumWidth(35);
    addWidget(spacer);
    auto* game = new OsterEi(this);
    game->setMinimumWidth(35);
    addWidget(game);
    // The run buttons start disabled and up until updateButtons receives a program.
    disableButtons();
}

QToolButton* Toolbar::addFileButton(const QString& picture, const QString& text, void (Toolbar::*slot)())
{
    auto* button = new QToolButton(this);
    button->setIcon(QIcon(shellPicture(picture)));
    button->setText(text);
    button->setToolTip(text);
    button->setFixedSize(29, 24);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, slot);
    addWidget(button);
    // Each file button is stored in creation order; four are made.
    m_fileButtons[m_fileButtonCount++] = button;
    return button;
}

ToolbarButton* Toolbar::addRunButton(const QString& name, const QString& text, void (Toolbar::*slot)(bool))
{
    auto* button = new ToolbarButton(name + QLatin1String("_pressed.png"), name + QLatin1String("_not_pressed.png"),
                                     name + QLatin1String("_disabled.png"), name + QLatin1String("_pressed_active.png"),
                                     name + QLatin1String("_not_pressed_active.png"), this);
    button->setText(text);
    button->setToolTip(text);
    connect(button, &QToolButton::toggled, this, slot);
    addWidget(button);
    return button;
}

void Toolbar::setOn(ToolbarButton* button, bool on)
{
    // The blocker keeps a programmatic check change from reaching on_start_toggled,
    // on_pause_toggled or on_stop_toggled.
    const QSignalBlocker blocker(button);
    button->setChecked(on);
}

void Toolbar::disableButtons()
{
    for (ToolbarButton* button : {m_start, m_pause, m_stop}) {
        button->setEnabled(false);
        setOn(button, false);
    }
}

void Toolbar::updateButtons(StateBase* program)
{
    if (!program) {
        disableButtons();
        return;
    }
    StateBase* runningChart = nullptr;
    StateBase* steppedChart = nullptr;
    // Only a program can be driven by a chart, so for a chart both lookups are skipped.
    if (program->kind() == StateBase_t::Program) {
        runningChart = ChartSupport::current().runningReferringChart(program);
        steppedChart = ChartSupport::current().steppedReferringChart(program);
    }
    // For a program that a chart is stepping, Stop and Start are enabled and Pause shows pressed
    // but stays disabled. For one that a chart is running, only Stop is enabled.
    if (runningChart || steppedChart) {
        // Driven by a chart: only Stop, and Start for the chart's next step.
        disableButtons();
        m_stop->setEnabled(true);
        if (steppedChart) {
            m_start->setEnabled(true);
            setOn(m_pause, true);
        }
        return;
    }
    for (ToolbarButton* button : {m_start, m_pause, m_stop})
        button->setEnabled(true);
    const bool running = program->isRunning();
    // In step mode Pause is down and Start up, since Start then takes single steps. Otherwise
    // Start mirrors whether the program runs.
    if (program->stepMode()) {
        setOn(m_pause, true);
        setOn(m_start, false);
    } else {
        setOn(m_pause, false);
        setOn(m_start, running);
    }
    // Stop shows pressed whenever the program is not running.
    setOn(m_stop, !running);
}

void Toolbar::on_start_toggled(bool on)
{
    // Clicking a pressed Start cannot raise it; the button is pressed again.
    if (!on) {
        setOn(m_start, true);
        return;
    }
    // With Pause down, Start performs one step and springs back up.
    if (m_pause->isChecked()) {
        m_window->stepCurrent();
        setOn(m_start, false);
        return;
    }
    m_window->startCurrent();
}

void Toolbar::on_pause_toggled(bool on)
{
    m_window->setStepMode(on);
}

void Toolbar::on_stop_toggled(bool on)
{
    StateBase* current = m_window->currentState();
    // A click while the current program is not running, i.e. on an already pressed Stop, stops
    // everything and leaves Stop pressed. This is the "press twice" of the tooltip.
    if (current && !current->isRunning()) {
        m_window->stopAll();
        setOn(m_stop, true);
        return;
    }
    // Otherwise only pressing Stop acts, stopping the current document.
    if (on)
        m_window->stopCurrent();
}

void Toolbar::on_open_clicked()
{
    m_window->openFileDialog();
}

void Toolbar::on_save_clicked()
{
    m_window->saveCurrent();
}

void Toolbar::on_newstate_clicked()
{
    m_window->newState();
}

void Toolbar::on_newstatechart_clicked()
{
    m_window->newStateChart();
}
