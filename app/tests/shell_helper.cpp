/*
 * Provides the test support that builds the application shell with scripted answers in place of
 * real dialogs. StartupSurroundings installs a non-threaded StateProcessor, points the
 * configuration location at a temporary folder and resets the shared globals before the settings
 * path is worked out. ShellFixture runs a ShellStartup inside those surroundings, optionally
 * writes a settings file first, and installs ScriptedServices once the shell exists.
 * ScriptedServices records every message box and answers from queued replies, falling back to the
 * box's escape or default button. answerDialogs and answerDialogsNormally swap the global dialog
 * runner between a fixed result and the normal path.
 */
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/DialogRunner.h"
#include "app/core/FileHistory.h"
#include "app/core/Settings.h"
#include "app/window/MainWindow.h"
#include "programs/engine/StateProcessor.h"

#include <QDialog>
#include <QDir>
#include <QFile>

// Records the caption and text, then returns the next queued answer; with none queued it returns
// the escape button, then the default button, then Ok, so a box offering Yes and No with No as
// escape answers No.
QMessageBox::StandardButton ScriptedServices::messageBox(QWidget*, MessageKind, const QString& caption,
                                                         const QString& text, QMessageBox::StandardButtons,
                                                         QMessageBox::StandardButton defaultButton,
                                                         QMessageBox::StandardButton escapeButton)
{
    boxes.append({caption, text});
    if (whileBoxShown)
        whileBoxShown();
    if (!boxAnswers.isEmpty())
        return boxAnswers.takeFirst();
    return escapeButton != QMessageBox::NoButton ? escapeButton
        : defaultButton != QMessageBox::NoButton ? defaultButton
                                                 : QMessageBox::Ok;
}

// Records the box like messageBox; with no queued answer it returns escapeButton when it is 0 or
// more, otherwise defaultButton.
int ScriptedServices::choiceBox(QWidget*, MessageKind, const QString& caption, const QString& text, const QStringList&,
                                int defaultButton, int escapeButton)
{
    boxes.append({caption, text});
    if (!choiceAnswers.isEmpty())
        return choiceAnswers.takeFirst();
    return escapeButton >= 0 ? escapeButton : defaultButton;
}

// Counts every file dialog; with no queued answer it returns an empty QString, as a cancelled file
// dialog does.
QString ScriptedServices::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    ++fileDialogs;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedServices::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    ++fileDialogs;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

namespace {
// Programs run without the cycle thread: started programs stay listed until stopped.
StateProcessor::Options quietEngine()
{
    // Turning off both threading and real time keeps program cycles from running on their own
    // during a test.
    StateProcessor::Options options;
    options.threaded = false;
    options.realtime = false;
    return options;
}
} // namespace

StartupSurroundings::StartupSurroundings()
    : m_engine(std::make_unique<StateProcessor>(quietEngine())), m_oldDir(QDir::currentPath())
{
    // The engine is installed and XDG_CONFIG_HOME is set before initSettingsPath, so the settings
    // path is resolved inside the temporary folder.
    StateProcessor::install(m_engine.get());
    qputenv("XDG_CONFIG_HOME", configFolder.path().toUtf8());
    settingsPath.clear();
    language.clear();
    interfaceLanguage.clear();
    fileHistory.clear();
    initApplicationDir();
    initSettingsPath();
}

StartupSurroundings::~StartupSurroundings()
{
    StateProcessor::install(nullptr);
    language.clear();
    interfaceLanguage.clear();
    fileHistory.clear();
    // Restores the working directory captured at construction.
    QDir::setCurrent(m_oldDir);
}

ShellFixture::ShellFixture() : ShellFixture(QByteArray())
{
}

// A null QByteArray writes no file, while an empty but non-null one writes an empty settings file;
// the by-reference capture is safe because the delegated constructor calls the lambda at once.
ShellFixture::ShellFixture(const QByteArray& settingsFile)
    : ShellFixture([&settingsFile] {
        if (settingsFile.isNull())
            return;
        QFile file(settingsPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(settingsFile);
    })
{
}

ShellFixture::ShellFixture(const std::function<void()>& prepare) : m_startup(std::make_unique<ShellStartup>())
{
    prepare();
    // translationsDir is set relative to applicationDir before createShell uses it.
    translationsDir = applicationDir + QStringLiteral("/../translations");
    m_startup->createShell(CommandLine());
    // The scripted services are installed once the shell has been created.
    ShellServices::install(&services);
}

ShellFixture::~ShellFixture()
{
    // Answering 1 on the way out, with no queued box answers, lets closing the window proceed
    // without scripted saves.
    answerDialogs(1); // no saving on the way out
    services.boxAnswers.clear();
    if (mainWindow)
        mainWindow->close();
    m_startup->shutdown();
    answerDialogsNormally();
}

MainWindow* ShellFixture::window() const
{
    return mainWindow;
}

// Writes a fixed one-node program under the fixture's folder and returns its path.
QString ShellFixture::writeProgramFile(const QString& name) const
{
    const QString path = filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<model type=\"state\" mode=\"1\" sortIndex=\"0\" datatips=\"0\" sizex=\"2000\" sizey=\"2000\">\n"
               "  <info>One constant.</info>\n"
               "  <node id=\"1\" maintype=\"6\" subtype=\"0\" identifier=\"\" active=\"1\">\n"
               "    <name>c1</name>\n"
               "    <param name=\"value\">2.5</param>\n"
               "    <workspace><position x=\"240\" y=\"60\"/></workspace>\n"
               "  </node>\n"
               "</model>\n");
    return path;
}

void answerDialogs(int result)
{
    setDialogRunner([result](QDialog&) { return result; });
}

void answerDialogsNormally()
{
    setDialogRunner(nullptr);
}
