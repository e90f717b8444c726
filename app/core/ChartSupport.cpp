/*
 * Answers the shell's questions about sequence charts by walking the open charts from
 * `stateCharts()` and the steps inside each. Every per-document query first casts the document to
 * StateChart, so a program gives an empty list or zero rather than failing. `current()` hands out
 * the installed object if there is one, else a function-local instance of this class, so tests can
 * swap the answers without touching callers.
 */
#include "app/core/ChartSupport.h"

#include "programs/charts/Start.h"
#include "programs/charts/StateBlock.h"
#include "programs/charts/StateChart.h"
#include "programs/charts/Sync.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/model/NodeType.h"

namespace {
ChartSupport* installedSupport = nullptr;

template <typename T>
QList<StateBase*> documents(const QList<T*>& list)
{
    // A QList of derived pointers does not convert to a list of base pointers, so the pointers are
    // copied element by element.
    return QList<StateBase*>(list.cbegin(), list.cend());
}

// The chart behind a document; null for a program.
StateChart* chartOf(StateBase* document)
{
    return qobject_cast<StateChart*>(document);
}

// The first open chart with a step running the program that satisfies `wanted`.
template <typename Wanted>
StateBase* referringChart(StateBase* program, Wanted wanted)
{
    // Charts are searched in `stateCharts()` order, so when two charts qualify, the one listed
    // first is returned.
    for (StateChart* chart : stateCharts())
        for (StateBlock* step : chart->stateBlocks())
            if (step->state() == program && wanted(chart))
                return chart;
    return nullptr;
}
} // namespace

ChartSupport::~ChartSupport() = default;

StateBase* ChartSupport::newStateChart(StateManager& manager, QWidget* parent)
{
    return manager.newStateChart(parent);
}

StateBase* ChartSupport::loadStateChart(StateManager& manager, QWidget* parent, const QString& fileName, xmlNode* root)
{
    return manager.loadStateChart(parent, fileName, root);
}

QList<StateBase*> ChartSupport::referencedStates(StateBase* chart) const
{
    StateChart* c = chartOf(chart);
    return c ? documents(c->referencedStates()) : QList<StateBase*>();
}

QList<StateBase*> ChartSupport::statesToSave(StateBase* chart) const
{
    StateChart* c = chartOf(chart);
    return c ? documents(c->statesToSave()) : QList<StateBase*>();
}

QList<StateBase*> ChartSupport::untitledStates(StateBase* chart) const
{
    StateChart* c = chartOf(chart);
    return c ? documents(c->untitledStates()) : QList<StateBase*>();
}

int ChartSupport::stateBlockCount(StateBase* chart) const
{
    StateChart* c = chartOf(chart);
    return c ? c->stateBlockCount() : 0;
}

QList<StateBase*> ChartSupport::referringCharts(StateBase* program) const
{
    QList<StateBase*> charts;
    // The order is that of `stateCharts()`, then of each chart's steps.
    for (StateChart* chart : stateCharts())
        for (StateBlock* step : chart->stateBlocks())
            if (step->state() == program)
                charts.append(chart);
    return charts;
}

StateBase* ChartSupport::runningReferringChart(StateBase* program) const
{
    return referringChart(program, [](StateChart* chart) { return chart->isTicking(); });
}

StateBase* ChartSupport::steppedReferringChart(StateBase* program) const
{
    return referringChart(program, [](StateChart* chart) { return chart->stepMode(); });
}

// The qualifier calls the free function of the same name, not this method again.
void ChartSupport::stopAllStateCharts()
{
    ::stopAllStateCharts();
}

NodeType ChartSupport::programStepType() const
{
    return StateBlock::nodeType();
}

QList<NodeType> ChartSupport::chartElementTypes() const
{
    return {Start::nodeType(), Sync::nodeType()};
}

ChartSupport& ChartSupport::current()
{
    // The fallback lives until the process ends; `install(nullptr)` makes `current()` return it
    // again.
    static ChartSupport fallback;
    return installedSupport ? *installedSupport : fallback;
}

void ChartSupport::install(ChartSupport* support)
{
    // Only the pointer is stored, so the installed object must outlive every use through
    // `current()`.
    installedSupport = support;
}
