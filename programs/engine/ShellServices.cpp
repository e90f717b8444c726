/*
 * Provides the do-nothing shell services and the process-wide hook that swaps in the real shell:
 * current() returns the installed instance, read atomically, or else a static default. The
 * defaults answer the way a run without a window would: no main window, a 2000 by 2000 canvas, no
 * modifier keys, and cancelled file dialogs. Message boxes are answered without user input.
 * loadModel is the one default that does real work, reusing an open document or loading one
 * through the manager.
 */
#include "programs/engine/ShellServices.h"

#include "platform/XmlAccess.h"
#include "programs/charts/StateChart.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"

#include <atomic>

QString applicationFontFamily = QStringLiteral("Arial");
int currentHelpContext = 0;
QString applicationTitle = QStringLiteral("KELMARIS\u00AE View");

namespace {

ShellServices& defaultServices()
{
    static ShellServices services;
    return services;
}

std::atomic<ShellServices*> installedServices {nullptr};

} // namespace

ShellServices::~ShellServices() = default;

QObject* ShellServices::mainWindow() const
{
    return nullptr;
}

void ShellServices::showStatusMessage(const QString&)
{
}

QSize ShellServices::defaultCanvasSize() const
{
    return QSize(2000, 2000);
}

bool ShellServices::shiftPressed() const
{
    return false;
}

bool ShellServices::ctrlPressed() const
{
    return false;
}

void ShellServices::addProgramToLibrary(State*)
{
}

void ShellServices::removeProgramFromLibrary(int)
{
}

QMessageBox::StandardButton ShellServices::messageBox(QWidget*, MessageKind, const QString&, const QString&,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton,
                                                      QMessageBox::StandardButton escapeButton)
{
    // Escape wins over default, then Ok if the box offers it. Otherwise NoButton is returned; for
    // example, Yes|No with no default and no escape yields NoButton.
    if (escapeButton != QMessageBox::NoButton)
        return escapeButton;
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
}

int ShellServices::choiceBox(QWidget*, MessageKind, const QString&, const QString&, const QStringList&,
                             int defaultButton, int escapeButton)
{
    // A negative escape index means there is none, so the default index answers, and it may itself
    // be negative.
    return escapeButton >= 0 ? escapeButton : defaultButton;
}

QString ShellServices::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return QString();
}

StateBase* ShellServices::loadModel(StateManager& manager, const QString& fileName, xmlNode* root,
                                    const QString& shownName)
{
    // An already open document with the same file name is returned as is, without reading root.
    if (StateBase* open = manager.stateByFileName(fileName))
        return open;
    // The root's type attribute picks the loader; any other type leaves loaded null.
    const QString type = attributeText(root, QStringLiteral("type"));
    StateBase* loaded = nullptr;
    if (type == QLatin1String("state"))
        loaded = manager.loadState(nullptr, fileName, root);
    else if (type == QLatin1String("statechart"))
        loaded = manager.loadStateChart(nullptr, fileName, root);
    // The failure goes through the virtual messageBox, so an installed shell shows it, while the
    // default answers without showing anything.
    if (!loaded)
        messageBox(nullptr, Warning, QStringLiteral("Drasvel"), WorkspaceFile::notLoadedMessage(shownName));
    return loaded;
}

void ShellServices::showProgram(StateBase*)
{
}

void ShellServices::updateProgramTab(StateBase*)
{
}

QString ShellServices::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return QString();
}

ShellServices& ShellServices::current()
{
    ShellServices* services = installedServices.load();
    return services ? *services : defaultServices();
}

void ShellServices::install(ShellServices* services)
{
    installedServices.store(services);
}
