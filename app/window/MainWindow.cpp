/*
 * The main window builds and wires the shell: six menus, the toolbar, the library dock, the
 * central tab area, the document manager and the status-bar frequency display. It registers itself
 * in the global mainWindow. Run commands (start, step, step mode, stop, stop all) act on the
 * current document. Signals from the robot link become status-bar messages, with the reason for
 * each retry and an optional start once connected. Engine events posted to the window update
 * clocks, toolbar and captions. Closing stops everything, disconnects and closes the documents,
 * and records the window geometry only once every document is gone.
 */
#include "app/window/MainWindow.h"

#include "app/core/AppGlobals.h"
#include "app/core/ChartSupport.h"
#include "app/core/Settings.h"
#include "app/help/HelpWindow.h"
#include "app/library/Library.h"
#include "app/menus/EditMenu.h"
#include "app/menus/ExtrasMenu.h"
#include "app/menus/FileMenu.h"
#include "app/menus/HelpMenu.h"
#include "app/menus/ViewMenu.h"
#include "app/menus/WindowMenu.h"
#include "app/tabs/CentralWidget.h"
#include "app/widgets/KeyFilter.h"
#include "app/window/Toolbar.h"
#include "platform/LogCategories.h"
#include "platform/ThreadHandOver.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/engine/StateBaseCaptionChangedEvent.h"
#include "programs/engine/StateBaseStopEvent.h"
#include "programs/engine/StateProcessor.h"
#include "programs/engine/StateProcessorStepEvent.h"
#include "robot/controllers/JoystickWin32.h"
#include "robot/link/ComCenter.h"
#include "robot/link/widgets/FrequencyDisplay.h"
#include "robot/link/widgets/RobotConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include <utility>

// mainWindow is set before any member is built; the destructor clears it only if it still points
// here.
MainWindow::MainWindow() : QMainWindow(nullptr)
{
    setWindowTitle(applicationTitle);
    setObjectName(QStringLiteral("mainWindow"));
    mainWindow = this;
    // Application context makes Ctrl+Space stop everything from any window of the application, not
    // only while this one has focus.
    auto* stopAllKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Space")), this);
    stopAllKey->setContext(Qt::ApplicationShortcut);
    connect(stopAllKey, &QShortcut::activated, this, &MainWindow::stopAll);
    // Without a comCenter or keyFilter the matching signals are simply never connected.
    if (comCenter) {
        connect(comCenter, &ComCenter::error, this, &MainWindow::comError);
        connect(comCenter, &ComCenter::connected, this, &MainWindow::comConnected);
        connect(comCenter, &ComCenter::connecting, this, &MainWindow::comConnecting);
        connect(comCenter, &ComCenter::connectionClosed, this, &MainWindow::comConnectionClosed);
        connect(comCenter, &ComCenter::retrying, this, &MainWindow::comRetrying);
    }
    if (keyFilter)
        connect(keyFilter, &KeyFilter::changeProgram, this, &MainWindow::on_changeProgram);
    // The global joystick manager is created here and deleted in the destructor.
    joystickManager = new JoystickWin32;
    // The connection widgets connect and disconnect through this window.
    RobotConnection::setCommands([this] { connectRobot(); }, [this] { disconnectRobot(); });
    m_frequencyArea = new FrequencyDisplay(statusBar());
    m_frequencyArea->setObjectName(QStringLiteral("frequencyArea"));
    m_library = new Library(this);
    addDockWidget(Qt::RightDockWidgetArea, m_library);
    m_library->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_stateManager = new StateManager(this);
    m_fileMenu = new FileMenu(this);
    m_editMenu = new EditMenu(this);
    m_viewMenu = new ViewMenu(this);
    m_extrasMenu = new ExtrasMenu(this);
    m_windowMenu = new WindowMenu(this);
    m_helpMenu = new HelpMenu(this);
    m_fileMenu->setTitle(tr("&File"));
    m_editMenu->setTitle(tr("&Edit"));
    m_viewMenu->setTitle(tr("&View"));
    m_extrasMenu->setTitle(tr("E&xtras"));
    m_windowMenu->setTitle(tr("&Window"));
    m_helpMenu->setTitle(tr("&Help"));
    // Added in this order, which is the order on the menu bar.
    for (QMenu* menu :
         {static_cast<QMenu*>(m_fileMenu), static_cast<QMenu*>(m_editMenu), static_cast<QMenu*>(m_viewMenu),
          static_cast<QMenu*>(m_extrasMenu), static_cast<QMenu*>(m_windowMenu), static_cast<QMenu*>(m_helpMenu)})
        menuBar()->addMenu(menu);
    m_toolbar = new Toolbar(this);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_central = new CentralWidget(this);
    connect(m_central, &CentralWidget::closeClicked, this, &MainWindow::closeClicked_Slot);
    connect(m_central, &CentralWidget::selectionChanged, this, &MainWindow::selectionChanged_Slot);
    setCentralWidget(m_central);
    // A permanent widget on the right, not covered by showStatusMessage.
    statusBar()->addPermanentWidget(m_frequencyArea, 0);
}

MainWindow::~MainWindow()
{
    // The widgets go after this body; a focus change while they go (to a window that stays
    // open, such as the game) must not reach the edit menu, which asks this window.
    disconnect(qApp, nullptr, m_editMenu, nullptr);
    // Documents go before the widgets their pages live in.
    for (StateBase* document : m_stateManager->states()) {
        m_stateManager->remove(document);
        delete document;
    }
    RobotConnection::setCommands(nullptr, nullptr);
    delete joystickManager;
    joystickManager = nullptr;
    if (mainWindow == this)
        mainWindow = nullptr;
}

StateBase* MainWindow::currentState() const
{
    // Null until the central widget exists.
    return m_central ? m_central->currentState() : nullptr;
}

void MainWindow::showStatusMessage(const QString& text)
{
    statusBar()->showMessage(text);
}

void MainWindow::showProgram(StateBase* program)
{
    m_central->showState(program);
}

void MainWindow::updateProgramTab(StateBase* program)
{
    m_central->updateClock(program);
}

void MainWindow::updateToolbar()
{
    m_toolbar->updateButtons(currentState());
}

void MainWindow::selectionChanged_Slot(StateBase* state)
{
    m_toolbar->updateButtons(state);
}

void MainWindow::startCurrent()
{
    StateBase* current = currentState();
    // resolveCollisions can refuse, and then nothing starts.
    if (!current || !resolveCollisions(current))
        return;
    current->start(nullptr);
    updateToolbar();
}

void MainWindow::stepCurrent()
{
    StateBase* current = currentState();
    if (!current)
        return;
    // A program that a stepped chart refers to is stepped through that chart: the chart is started
    // if needed and given one step, and the toolbar is left as it is.
    if (current->kind() == StateBase_t::Program) {
        if (StateBase* chart = ChartSupport::current().steppedReferringChart(current)) {
            if (!chart->isRunning())
                chart->start(nullptr);
            chart->setSteps(1);
            return;
        }
    }
    // A running document gets one more step; a stopped one is started.
    if (current->isRunning()) {
        current->setSteps(1);
        return;
    }
    current->start(nullptr);
    updateToolbar();
}

void MainWindow::setStepMode(bool on)
{
    StateBase* current = currentState();
    // Changing step mode needs the same collision check as starting.
    if (!current || !resolveCollisions(current))
        return;
    current->setStepMode(on);
    updateToolbar();
}

void MainWindow::stopCurrent()
{
    if (StateBase* current = currentState())
        current->stop();
    updateToolbar();
}

void MainWindow::stopAll()
{
    // Stops both the programs and the state charts.
    stopAllStates();
    ChartSupport::current().stopAllStateCharts();
    updateToolbar();
}

void MainWindow::connectRobot()
{
    if (comCenter)
        comCenter->connectToHost();
}

void MainWindow::disconnectRobot()
{
    if (!comCenter)
        return;
    // Auto-reconnect is turned off before closing, so the close does not start a new attempt. The
    // retry reason is dropped so the next connecting message is plain.
    comCenter->setAutoReconnect(false);
    comCenter->close();
    m_retryReason.clear();
}

void MainWindow::comConnecting()
{
    // A new attempt is not a connection yet. A pending retry reason replaces the plain message.
    m_connectionShown = false;
    if (!m_retryReason.isEmpty()) {
        showRetryMessage();
        return;
    }
    showStatusMessage(QCoreApplication::translate("QObject", "Connecting to %1.").arg(comCenter->shownHostName()));
}

// With automatic reconnection each failure says why while the next attempt is made.
void MainWindow::comRetrying(int code)
{
    m_retryReason = comCenter->errorMessage(code);
    showRetryMessage();
}

void MainWindow::showRetryMessage()
{
    //: %1:hostname, %2:why the last attempt failed or the connection ended (a sentence)
    showStatusMessage(tr("Connecting to %1 again: %2").arg(comCenter->shownHostName(), m_retryReason));
}

void MainWindow::comConnected()
{
    // Marks the connection as shown, which comConnectionClosed checks.
    m_connectionShown = true;
    m_retryReason.clear();
    showStatusMessage(tr("Connected to %1.").arg(comCenter->shownHostName()));
    // Cleared before starting, so the pending start runs only once per connection.
    if (m_autostartPending) {
        m_autostartPending = false;
        startCurrent();
    }
}

void MainWindow::comConnectionClosed()
{
    // std::exchange reads the old flag and clears it in one step.
    m_retryReason.clear();
    // Stopped attempts end no connection that programs could have used.
    if (!std::exchange(m_connectionShown, false)) {
        //: %1:hostname
        showStatusMessage(tr("Stopped connecting to %1.").arg(comCenter->shownHostName()));
        return;
    }
    // Only a connection that was really up stops the running programs.
    stopAll();
    showStatusMessage(tr("Connection to %1 closed.").arg(comCenter->shownHostName()));
}

void MainWindow::comError(int code)
{
    // An error resets every connection flag and the pending start, stops everything and turns off
    // further automatic attempts.
    m_connectionShown = false;
    m_retryReason.clear();
    m_autostartPending = false;
    stopAll();
    const QString message = comCenter->errorMessage(code);
    showStatusMessage(message);
    comCenter->setAutoReconnect(false);
    comCenter->close();
    // The box comes once every receiver of the error has had it, so that the connection
    // button and the address entry show the connection's end while the box is up.
    const QString text = comCenter->errorBoxText(code);
    QMetaObject::invokeMethod(
        this,
        [this, text] { ShellServices::current().messageBox(this, ShellServices::Warning, applicationTitle, text); },
        Qt::QueuedConnection);
}

void MainWindow::help()
{
    // An empty interface language falls back to "en".
    qCDebug(lcShell) << "help context" << helpContextId;
    // In the interface's language: a language chosen since the start takes effect at the restart.
    HelpWindow::instance()->showContext(helpContextId,
                                        interfaceLanguage.isEmpty() ? QStringLiteral("en") : interfaceLanguage);
}

void MainWindow::on_changeProgram(int n)
{
    // n is 1-based in the manager's order: with three documents, Ctrl+2 shows the second.
    // Out-of-range numbers are ignored.
    const QList<StateBase*> documents = m_stateManager->states();
    if (n < 1 || n > documents.size())
        return;
    StateBase* wanted = documents.at(n - 1);
    if (wanted != currentState())
        m_central->showState(wanted);
}

void MainWindow::customEvent(QEvent* event)
{
    // Every custom event goes to receiveHandOver first, whatever its type.
    receiveHandOver(event);
    if (event->type() == StateProcessorStepEvent::eventType) {
        // A step event refreshes the clock of every running document.
        for (State* running : runningStates())
            m_central->updateClock(running);
        return;
    }
    if (event->type() == StateBaseStopEvent::eventType) {
        // The document is looked up by id; if it is already gone, nothing happens.
        if (StateBase* stopped = m_stateManager->stateById(static_cast<StateBaseStopEvent*>(event)->id())) {
            m_central->updateClock(stopped);
            if (stopped == currentState())
                updateToolbar();
        }
        return;
    }
    // Caption changes rename the program's library entry as well, and unlike the two events above
    // they go on to the base class.
    if (event->type() == StateBaseCaptionChangedEvent::eventType) {
        if (StateBase* changed = m_stateManager->stateById(static_cast<StateBaseCaptionChangedEvent*>(event)->id())) {
            m_central->updateCaption(changed);
            if (changed->kind() == StateBase_t::Program)
                m_library->renameProgram(changed);
        }
    }
    QMainWindow::customEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    stopAll();
    disconnectRobot();
    closeAll();
    // If any document is still open after closeAll, the close is refused and nothing is saved.
    if (!m_stateManager->isEmpty()) {
        event->ignore();
        return;
    }
    // The size and position are stored only when not maximized, so the normal geometry survives;
    // the maximized flag is stored in either case.
    if (!isMaximized()) {
        windowWidth = width();
        windowHeight = height();
        windowX = pos().x();
        windowY = pos().y();
    }
    windowMaximized = isMaximized();
    event->accept();
}
