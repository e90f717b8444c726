// The main window's document commands: new, open, load, save, Save As, close, and the
// collision check before a chart starts.
#include "app/window/MainWindow.h"

#include "app/core/AppGlobals.h"
#include "app/core/ChartSupport.h"
#include "app/core/DialogRunner.h"
#include "app/core/FileHistory.h"
#include "app/dialogs/ResolveCollisionsDialog.h"
#include "app/dialogs/SaveItemsDialog.h"
#include "app/tabs/CentralWidget.h"
#include "platform/FileOpening.h"
#include "platform/XmlAccess.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

ShellServices& services()
{
    return ShellServices::current();
}

// Translates under the "QObject" context, the same context the QT_TRANSLATE_NOOP markers in this
// file use, so those marked strings find their translations.
QString qobjectText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Whether a save could put a file there, without touching what is there now: the
// folder must take a new file (saves go through a renamed new file), and an existing
// file must be a writable regular file. Otherwise `reason` says why, in the system's words.
bool placeIsWritable(const QString& fileName, QString& reason)
{
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    // The checks run from the folder to the file, and the first failure wins. For example,
    // "/gone/a.kdw" with no "/gone" folder gives the ENOENT text. FileOpening::mayReplace fills
    // `reason` itself, so that branch returns at once.
    if (!folder.exists())
        reason = qt_error_string(ENOENT);
    else if (!folder.isDir())
        reason = qt_error_string(ENOTDIR);
    else if (!folder.isWritable())
        reason = qt_error_string(EACCES);
    else if (!FileOpening::mayReplace(fileName, reason))
        return false;
    else if (file.exists() && !file.isWritable())
        reason = qt_error_string(EACCES);
    else
        return true;
    // Every branch that only set `reason` ends here.
    return false;
}

} // namespace

// newState, newStateChart and loadModel all show a new document through here: its tab comes first,
// then the document is told of its view.
void MainWindow::showDocument(StateBase* document)
{
    m_central->showState(document);
    document->viewAdded();
}

void MainWindow::newState()
{
    // A null result from the manager means nothing is created, so no tab appears.
    if (StateBase* program = m_stateManager->newState(m_central))
        showDocument(program);
}

void MainWindow::newStateChart()
{
    if (StateBase* chart = ChartSupport::current().newStateChart(*m_stateManager, m_central))
        showDocument(chart);
}

void MainWindow::openFileDialog()
{
    const QString chosen = services().openFileName(this, QString(), QDir::currentPath(), QStringLiteral("*.kdw"));
    // A cancelled dialog gives an empty name, and a name that no longer exists is dropped without
    // a message.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    const QString absolute = QFileInfo(chosen).absoluteFilePath();
    // The dialog opens at QDir::currentPath(), so moving the current folder makes the next Open
    // start in this file's folder.
    QDir::setCurrent(QFileInfo(absolute).absolutePath());
    // A file that is already open is only brought to the front; no second copy is loaded.
    if (StateBase* open = m_stateManager->stateByFileName(absolute))
        m_central->showState(open);
    else
        load(absolute);
}

void MainWindow::load(const QString& fileName)
{
    // Without a separate shown name, messages name the file by its full path.
    load(fileName, fileName);
}

void MainWindow::load(const QString& fileName, const QString& shownName)
{
    if (StateBase* open = m_stateManager->stateByFileName(fileName)) {
        m_central->showState(open);
        return;
    }
    WorkspaceFile file;
    StateBase* document = nullptr;
    // A read or parse failure is reported in the words of WorkspaceFile::errorMessage, and
    // loadModel is skipped.
    if (!file.read(fileName, shownName)) {
        services().messageBox(this, ShellServices::Warning, qobjectText(QT_TRANSLATE_NOOP("QObject", "Error")),
                              file.errorMessage());
    } else {
        document = loadModel(fileName, file.root(), shownName);
    }
    // The recent-files list follows the outcome: a load that works adds the file, and any failure
    // drops the name, so a dead recent entry disappears after one try.
    if (document)
        fileHistory.add(document);
    else
        fileHistory.remove(fileName);
}

StateBase* MainWindow::loadModel(const QString& fileName, xmlNode* root, const QString& shownName)
{
    // An already open document is returned as it is, without showDocument.
    if (StateBase* open = m_stateManager->stateByFileName(fileName))
        return open;
    // The root's "type" attribute picks the loader. Any other value, a missing attribute or a
    // failing loader all end in the one "could not be loaded" box.
    const QString type = attributeText(root, "type");
    StateBase* document = nullptr;
    if (type == QLatin1String("state"))
        document = m_stateManager->loadState(m_central, fileName, root);
    else if (type == QLatin1String("statechart"))
        document = ChartSupport::current().loadStateChart(*m_stateManager, m_central, fileName, root);
    if (document) {
        showDocument(document);
        return document;
    }
    services().messageBox(this, ShellServices::Warning, QStringLiteral("Drasvel"),
                          qobjectText(QT_TRANSLATE_NOOP("QObject", "The file %1 could not be loaded.")).arg(shownName));
    return nullptr;
}

void MainWindow::saveCurrent()
{
    StateBase* current = currentState();
    // An unmodified document is not written, and save's result is not used here.
    if (current && current->isModified())
        save(current);
}

void MainWindow::saveCurrentAs()
{
    if (StateBase* current = currentState())
        saveAs(current);
}

bool MainWindow::save(StateBase* document)
{
    // A chart first needs its untitled programs saved; refusing that dialog, or failing one of
    // those saves, stops the chart's own save.
    if (document->kind() == StateBase_t::Chart && !saveUntitledPrograms(document))
        return false;
    // An untitled document goes through Save As. That path names it first and then re-enters
    // save(), so it reaches saveToItsFile instead of looping.
    if (!document->hasFileName())
        return saveAs(document);
    return saveToItsFile(document);
}

bool MainWindow::saveToItsFile(StateBase* document)
{
    // On failure the message combines the file name with StateBase::saveError; only a successful
    // write adds the file to the recent list.
    if (!document->save()) {
        // The old file stays as it was; the user learns why nothing was saved.
        //: %1:filename %2:why it could not be written
        services().messageBox(this, ShellServices::Warning, applicationTitle,
                              tr("Can not write to %1: %2.").arg(document->fileName(), document->saveError()));
        return false;
    }
    fileHistory.add(document);
    return true;
}

int MainWindow::warning(const QString& text, int buttons, int defaultButton)
{
    // The ints from callers are cast back to QMessageBox's button types, and the button pressed is
    // returned as an int.
    return services().messageBox(this, ShellServices::Warning, applicationTitle, text,
                                 QMessageBox::StandardButtons(buttons), QMessageBox::StandardButton(defaultButton),
                                 QMessageBox::StandardButton(defaultButton));
}

bool MainWindow::saveAs(StateBase* document)
{
    const QString filter = applicationTitle + QLatin1Char(' ') + tr("file %1").arg(QStringLiteral("(*.kdw)"));
    const QString caption = document->displayName() + QStringLiteral(" - ") + tr("Save As");
    // The loop repeats the file dialog until a name is accepted, the dialog is cancelled (empty
    // name, false), or a refusal ends the command.
    for (;;) {
        QString name = services().saveFileName(this, caption, document->fileName(), filter);
        if (name.isEmpty())
            return false;
        name = QFileInfo(name).absoluteFilePath();
        // Choosing the document's own file, compared after StateManager::registeredFileName, is an
        // ordinary save.
        if (document->hasFileName() && StateManager::registeredFileName(name) == document->fileName())
            return save(document);
        // ".kdw" is added only when the file name has no dot at all. "plan" becomes "plan.kdw",
        // while "plan.v2" and "plan." stay as typed.
        if (QFileInfo(name).suffix().isEmpty() && !QFileInfo(name).fileName().contains(QLatin1Char('.')))
            name += QStringLiteral(".kdw");
        // Declining to replace an existing file, or taking the default No, reopens the dialog
        // rather than ending Save As.
        if (QFileInfo::exists(name)
            && warning(tr("The file %1 already exists.\n\nDo you want to replace the existing file?").arg(name),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            continue;
        StateBase* holder = m_stateManager->stateByFileName(name);
        // A name held by another open document ends Save As; there is no second try.
        if (holder && holder != document) {
            warning(tr("File is currently in use and cannot be overwritten."), QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
        QString reason;
        // An unwritable place offers another try: Yes reopens the dialog and No ends the command.
        if (!placeIsWritable(name, reason)) {
            //: %1:filename %2:why it could not be written
            if (warning(tr("Can not write to %1: %2.\n\nDo you want to choose a different filename?").arg(name, reason),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes)
                continue;
            return false;
        }
        // The old name, and whether there was one, are kept so that a failed save can restore
        // both.
        const QString previous = document->fileName();
        const bool wasTitled = document->hasFileName();
        // The name is set before saving because save() writes to the document's own fileName.
        // Being titled now also keeps save() from calling saveAs again.
        document->setFileName(StateManager::registeredFileName(name), false);
        if (save(document))
            return true;
        // A failed save keeps the document under its old name.
        document->setFileName(previous, !wasTitled);
        return false;
    }
}

bool MainWindow::saveUntitledPrograms(StateBase* chart)
{
    const QList<StateBase*> untitled = ChartSupport::current().untitledStates(chart);
    // Without untitled programs no dialog appears.
    if (untitled.isEmpty())
        return true;
    SaveItemsDialog dialog(this, untitled, false);
    dialog.setReadOnly(true);
    // The read-only dialog can only be accepted or refused; anything but Yes aborts the chart's
    // save.
    if (runDialog(dialog) != SaveItemsDialog::Yes)
        return false;
    // Each checked program goes through save(), so an untitled one opens its own Save As. The
    // first failure or cancel stops the loop, and programs saved before it stay saved.
    for (StateBase* program : dialog.checkedItems()) {
        if (!save(program))
            return false;
    }
    return true;
}

bool MainWindow::saveChecked(const QList<StateBase*>& documents)
{
    for (StateBase* document : documents) {
        // Each document is handled as in save(): a chart first has its untitled programs saved.
        // The first failure stops the loop, and documents saved earlier stay saved.
        if (document->kind() == StateBase_t::Chart && !saveUntitledPrograms(document))
            return false;
        const bool saved = document->hasFileName() ? saveToItsFile(document) : saveAs(document);
        if (!saved)
            return false;
    }
    return true;
}

// Asks which documents to save and saves them; false when the close must not go on.
bool MainWindow::askToSaveAndSave(const QList<StateBase*>& documents, bool& cancelled)
{
    SaveItemsDialog dialog(this, documents, true);
    const int answer = runDialog(dialog);
    // Cancel reports `cancelled` and stops the close; No closes without saving; any other answer
    // saves the checked documents.
    cancelled = answer == SaveItemsDialog::Cancel;
    if (cancelled)
        return false;
    if (answer == SaveItemsDialog::No)
        return true;
    return saveChecked(dialog.checkedItems());
}

void MainWindow::closeClicked_Slot(StateBase* document)
{
    if (!document)
        return;
    // A chart whose own content is unchanged still asks when ChartSupport lists programs of it to
    // save.
    const bool question = document->isModified()
        || (document->kind() == StateBase_t::Chart && !ChartSupport::current().statesToSave(document).isEmpty());
    bool cancelled = false;
    // A cancelled dialog or a failed save leaves the document open.
    if (question && !askToSaveAndSave({document}, cancelled))
        return;
    // Closing a chart also asks whether to close its programs.
    if (document->kind() == StateBase_t::Chart)
        closeStateChart(document, true);
    else
        closeProgram(document);
}

void MainWindow::forget(StateBase* document)
{
    // The tab and the manager let go of the document before it is deleted, so neither is left
    // holding a deleted pointer.
    m_central->removeState(document);
    m_stateManager->remove(document);
    delete document;
}

bool MainWindow::closeProgram(StateBase* program)
{
    // A program stays open while any chart refers to it. The warning lists each such chart's
    // display name on its own line.
    const QList<StateBase*> charts = ChartSupport::current().referringCharts(program);
    if (!charts.isEmpty()) {
        QString list;
        for (StateBase* chart : charts)
            list += chart->displayName() + QLatin1Char('\n');
        services().messageBox(
            this, ShellServices::Warning,
            qobjectText(QT_TRANSLATE_NOOP("QObject", "Program %1 can not be closed.")).arg(program->displayName()),
            qobjectText(
                QT_TRANSLATE_NOOP(
                    "QObject",
                    "This program can not be closed since it is referenced by the following flow controls:\n%1"))
                .arg(list));
        return false;
    }
    forget(program);
    return true;
}

bool MainWindow::closeStateChart(StateBase* chart, bool askForPrograms)
{
    QList<StateBase*> programs;
    // The question is asked only when the caller wants it and the chart has at least one block;
    // Yes is the default.
    if (askForPrograms && ChartSupport::current().stateBlockCount(chart) > 0) {
        const int answer = services().messageBox(this, ShellServices::Question, applicationTitle,
                                                 tr("Close all states inherited by %1?").arg(chart->displayName()),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            programs = ChartSupport::current().referencedStates(chart);
    }
    forget(chart);
    for (StateBase* program : programs) {
        // The first program that closeProgram refuses stops the loop, leaving the remaining ones
        // open, and false reports it.
        if (!closeProgram(program))
            return false;
    }
    return true;
}

void MainWindow::closeAll()
{
    QList<StateBase*> modified;
    // One dialog covers every modified document. A cancel or a failed save there stops before
    // anything closes.
    for (StateBase* document : m_stateManager->states()) {
        if (document->isModified())
            modified.append(document);
    }
    bool cancelled = false;
    if (!modified.isEmpty() && !askToSaveAndSave(modified, cancelled))
        return;
    // Charts close first, without the question about their programs.
    for (StateBase* document : m_stateManager->states()) {
        if (document->kind() == StateBase_t::Chart)
            closeStateChart(document, false);
    }
    // The remaining documents then go through closeProgram; the first one refused stops the loop.
    for (StateBase* document : m_stateManager->states()) {
        if (!closeProgram(document))
            return;
    }
}

bool MainWindow::resolveCollisions(StateBase* document)
{
    // Only a chart can collide, so a program always passes.
    if (document->kind() != StateBase_t::Chart)
        return true;
    QList<StateBase*> colliding;
    // For each program the chart uses, another chart running it, or else stepping it, is a
    // collision. Each colliding chart is listed once, however many programs it shares.
    for (StateBase* program : ChartSupport::current().referencedStates(document)) {
        StateBase* other = ChartSupport::current().runningReferringChart(program);
        if (!other)
            other = ChartSupport::current().steppedReferringChart(program);
        if (other && other != document && !colliding.contains(other))
            colliding.append(other);
    }
    if (colliding.isEmpty())
        return true;
    ResolveCollisionsDialog dialog(this, colliding);
    // Anything but Yes returns false and nothing is stopped; Yes stops every colliding chart and
    // lets the caller go on.
    if (runDialog(dialog) != ResolveCollisionsDialog::Yes)
        return false;
    for (StateBase* chart : colliding)
        chart->stop();
    return true;
}
