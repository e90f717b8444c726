#pragma once

#include "platform/XmlForward.h"
#include "tools/common/ToolCommandLine.h"

#include <QString>

class CycleControl;
class QTextStream;
class StateChart;
class StateManager;
class StateProcessor;

// Runs a sequence chart for kdwrun: loads it with the programs it refers to, starts it,
// runs one synchronous engine cycle after another (programs' stops and hand-overs
// included), ticks the chart every fifth cycle (100 ms of 20 ms cycles) and prints the
// programs in control after each cycle, until the chart stops or after the given cycles.
class ChartRunner
{
public:
    static constexpr int cyclesPerTick = 5;

    // The control paces the cycles and ends the run early when the robot link is lost.
    ChartRunner(QTextStream& out, QTextStream& err, CycleControl* control = nullptr);

    // Messages the shell would show go to err, every question answered with its default
    // button, files named as typed. Returns the process's exit status: 0, or 1 when the chart
    // does not load. cycles < 0 runs until the chart stops; a save file saves the loaded chart
    // first, under its absolute name, as the chart's folder is the current one by then.
    int run(StateManager& manager, const toolcommandline::FileArgument& file, xmlNode* root, long long cycles,
            const toolcommandline::FileArgument& save = {});

private:
    bool saveCopy(StateChart* chart, const toolcommandline::FileArgument& save);
    void runCycles(StateChart* chart, long long cycles);
    static QString programsInControl(const StateChart* chart);
    static void closeAll(StateManager& manager);

    QTextStream& out;
    QTextStream& err;
    CycleControl* control;
};
