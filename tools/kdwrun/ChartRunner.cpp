/*
 * Runs a loaded sequence chart for kdwrun. run() installs a ConsoleShell for the length of the
 * run, loads the chart through the StateManager and may save a copy. runCycles() then drives the
 * current StateProcessor one synchronous cycle at a time, each cycle bracketed by the
 * CycleControl's beforeCycle() and afterCycle() and followed by delivery of posted Qt events.
 * Every cyclesPerTick-th cycle also gives the chart one timer step. When the loop ends, the chart
 * is stopped and one more engine cycle runs, and closeAll() removes and deletes every document in
 * the manager.
 */
#include "tools/kdwrun/ChartRunner.h"

#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"
#include "programs/engine/StateProcessor.h"
#include "tools/kdwrun/CycleControl.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The shell of a run without a window: messages are printed, questions get their default.
class ConsoleShell : public ShellServices
{
public:
    // Installs itself as the current shell and, on destruction, puts back the one that was current
    // before, so shells must end in reverse order of their making. Copying is deleted because a
    // copy would restore the previous shell a second time.
    ConsoleShell(QTextStream& errors, const QString& file)
        : err(errors), fileName(file), previous(&ShellServices::current())
    {
        ShellServices::install(this);
    }
    ~ConsoleShell() override { ShellServices::install(previous); }
    ConsoleShell(const ConsoleShell&) = delete;
    ConsoleShell& operator=(const ConsoleShell&) = delete;

    QMessageBox::StandardButton messageBox(QWidget* parent, MessageKind kind, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escapeButton) override
    {
        // Only the text is printed, prefixed with the file as typed; the kind and caption are
        // dropped, and the answer is left to the base class.
        err << "kdwrun: " << fileName << ": " << text << Qt::endl;
        return ShellServices::messageBox(parent, kind, caption, text, buttons, defaultButton, escapeButton);
    }
    int choiceBox(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                  const QStringList& buttonTexts, int defaultButton, int escapeButton) override
    {
        err << "kdwrun: " << fileName << ": " << text << Qt::endl;
        return ShellServices::choiceBox(parent, kind, caption, text, buttonTexts, defaultButton, escapeButton);
    }

private:
    QTextStream& err;
    QString fileName;
    ShellServices* previous;
};

} // namespace

ChartRunner::ChartRunner(QTextStream& output, QTextStream& errors, CycleControl* cycleControl)
    : out(output), err(errors), control(cycleControl)
{
}

int ChartRunner::run(StateManager& manager, const toolcommandline::FileArgument& file, xmlNode* root, long long cycles,
                     const toolcommandline::FileArgument& save)
{
    // The shell lives until run() returns, after closeAll(), so messages from loading, saving,
    // running and closing all reach err under the typed name.
    ConsoleShell shell(err, file.typed);
    StateChart* chart = manager.loadStateChart(nullptr, file.absolute, root);
    // closeAll() runs on this path too, so whatever the manager holds by now is removed and
    // deleted before 1 is returned.
    if (!chart) {
        err << "kdwrun: " << file.typed << ": " << WorkspaceFile::notLoadedMessage(file.typed) << Qt::endl;
        closeAll(manager);
        return 1;
    }
    int status = 0;
    // An empty typed save name means no save was asked for. A failed save skips the cycles but
    // still closes everything and yields 1.
    if (save.typed.isEmpty() || saveCopy(chart, save))
        runCycles(chart, cycles);
    else
        status = 1;
    closeAll(manager);
    return status;
}

bool ChartRunner::saveCopy(StateChart* chart, const toolcommandline::FileArgument& save)
{
    // The name comes from the absolute path so the save does not depend on the current folder,
    // which by now is the chart's.
    chart->setFileName(StateManager::registeredFileName(save.absolute), false);
    if (chart->save())
        return true;
    //: %1:filename %2:why it could not be written
    err << "kdwrun: "
        << QCoreApplication::translate("MainWindow", "Can not write to %1: %2.").arg(save.typed, chart->saveError())
        << Qt::endl;
    return false;
}

void ChartRunner::runCycles(StateChart* chart, long long cycles)
{
    StateProcessor& engine = StateProcessor::current();
    // Without a control, a local one that is neither paced nor watching a robot is used. Its
    // afterCycle() always returns true, so only the chart stopping or the cycle count ends the
    // loop.
    CycleControl unpaced;
    CycleControl& cycle = control ? *control : unpaced;
    chart->start(nullptr);
    int ticks = 0;
    // A negative count never ends on count. With cycles 12, n runs from 1 to 12, and with
    // cyclesPerTick 5 the chart is ticked after cycles 5 and 10, two ticks.
    for (long long n = 1; cycles < 0 || n <= cycles; ++n) {
        cycle.beforeCycle();
        engine.runCycle();
        // Icon changes and the programs' stop work; no timers fire here, the runner ticks.
        QCoreApplication::sendPostedEvents();
        if (n % cyclesPerTick == 0) {
            chart->stepTimerTimeout();
            ++ticks;
        }
        out << "cycle " << n << " running " << programsInControl(chart) << Qt::endl;
        // The cycle line is printed before this check, so the cycle in which the chart stops or
        // the link is lost is still reported.
        if (!chart->isTicking() || !cycle.afterCycle())
            break;
    }
    // Only a chart that stopped itself reports its ticks; a run ended by the count or by the
    // control prints nothing here.
    if (!chart->isTicking())
        out << "chart stopped after " << ticks << " ticks" << Qt::endl;
    chart->stop();
    engine.runCycle(); // ends the run: the robot link gets its stop event
    QCoreApplication::sendPostedEvents();
}

// Display names of the active blocks that have a state, in stateBlocks() order, joined by commas
// without spaces; empty when none is active.
QString ChartRunner::programsInControl(const StateChart* chart)
{
    QStringList names;
    for (StateBlock* element : chart->stateBlocks()) {
        if (element->isActive() && element->state())
            names << element->state()->displayName();
    }
    return names.join(QLatin1Char(','));
}

void ChartRunner::closeAll(StateManager& manager)
{
    // Charts first: their elements unbind from the programs.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 removes and deletes the charts, and pass 1 removes and deletes every other
        // document.
        for (StateBase* document : manager.states()) {
            if ((document->kind() == StateBase_t::Chart) == (pass == 0)) {
                manager.remove(document);
                delete document;
            }
        }
    }
}
