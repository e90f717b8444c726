/*
 * Keeps a map from id to every open program and chart, giving each new or loaded one the lowest id
 * not in use. A new document gets an "Unnamed" name built from its id, and a loaded one gets its
 * file name in registered form before its model is read; a failed load deletes the object and
 * returns null. Programs, unlike charts, are also entered in the shell's library when created and
 * taken out in remove. Lookups go by id or by either the exact stored name or its registered form.
 */
#include "programs/documents/StateManager.h"

#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/engine/ShellServices.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

StateManager::StateManager(QWidget* parent) : QObject(parent)
{
}

StateManager::~StateManager() = default;

// Counts up from 0 past taken ids, so gaps left by removed documents are reused: with ids {0, 1,
// 3} open the result is 2.
int StateManager::freeId() const
{
    int id = 0;
    while (m_documents.contains(id))
        ++id;
    return id;
}

State* StateManager::newState(QWidget* windowParent)
{
    const int id = freeId();
    auto* program = new State(id);
    program->setFileName(tr("Unnamed%1").arg(id), true);
    program->createView(windowParent);
    m_documents.insert(id, program);
    ShellServices::current().addProgramToLibrary(program);
    return program;
}

State* StateManager::loadState(QWidget* windowParent, const QString& fileName, xmlNode* model)
{
    const int id = freeId();
    auto* program = new State(id);
    program->setFileName(registeredFileName(fileName), false);
    // A null model or a failed load deletes the program before it reaches the map or the library,
    // so its id stays free.
    if (!model || !program->load(model)) {
        delete program;
        return nullptr;
    }
    program->createView(windowParent);
    m_documents.insert(id, program);
    ShellServices::current().addProgramToLibrary(program);
    return program;
}

StateChart* StateManager::newStateChart(QWidget* windowParent)
{
    const int id = freeId();
    auto* chart = new StateChart(this, id);
    m_documents.insert(id, chart);
    chart->setFileName(tr("Unnamed%1").arg(id), true);
    chart->createView(windowParent);
    return chart;
}

StateChart* StateManager::loadStateChart(QWidget* windowParent, const QString& fileName, xmlNode* model)
{
    const int id = freeId();
    auto* chart = new StateChart(this, id);
    // Registered at once, so that programs the chart opens while it loads get other ids.
    m_documents.insert(id, chart);
    chart->setFileName(registeredFileName(fileName), false);
    if (!model || !chart->load(model)) {
        // Taken out of the map before the delete, so the map never holds a freed pointer.
        m_documents.remove(id);
        delete chart;
        return nullptr;
    }
    chart->createView(windowParent);
    return chart;
}

bool StateManager::remove(StateBase* document)
{
    // Refuses null and any pointer that is not the one registered under its id, such as a document
    // already removed; the document itself is never deleted here.
    if (!document || m_documents.value(document->id()) != document)
        return false;
    // Only programs have library entries to drop.
    if (document->kind() == StateBase_t::Program)
        ShellServices::current().removeProgramFromLibrary(document->id());
    m_documents.remove(document->id());
    return true;
}

StateBase* StateManager::stateById(int id) const
{
    return m_documents.value(id, nullptr);
}

StateBase* StateManager::stateByFileName(const QString& fileName) const
{
    const QString registered = registeredFileName(fileName);
    for (StateBase* document : m_documents) {
        const QString name = document->fileName();
        // A document with a file name also matches the registered form, so "./a.xml" finds one
        // loaded as "/work/a.xml" when the current directory is /work.
        if (name == fileName || (document->hasFileName() && name == registered))
            return document;
    }
    return nullptr;
}

QList<StateBase*> StateManager::states() const
{
    // In ascending id order, as the QMap keeps its keys.
    return m_documents.values();
}

bool StateManager::isEmpty() const
{
    return m_documents.isEmpty();
}

QString StateManager::registeredFileName(const QString& fileName)
{
    // An empty name is returned as it is.
    if (fileName.isEmpty())
        return fileName;
    // "docs/../a.xml" with /work as current directory becomes "/work/a.xml".
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}
