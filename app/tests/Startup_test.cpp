#include "app/tests/shell_helper.h"
#include "programs/tests/special_files_helper.h"

#include "app/core/AppGlobals.h"
#include "app/window/MainWindow.h"
#include "programs/documents/StateBase.h"
#include "programs/editor/DialogView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {
// A scope whose dialog was open at the top left of the dialog area when the file was saved.
void writeProgramWithADialog(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<model type=\"state\" mode=\"1\" sortIndex=\"0\" datatips=\"0\" sizex=\"2000\" sizey=\"2000\">\n"
               "  <node id=\"1\" maintype=\"2\" subtype=\"0\" identifier=\"\" active=\"1\">\n"
               "    <name>scope</name>\n"
               "    <workspace><position x=\"60\" y=\"60\"/>"
               "<dialog x=\"0\" y=\"0\" width=\"300\" height=\"200\"/></workspace>\n"
               "  </node>\n"
               "</model>\n");
}

void expectUnscrolled(StateBase* document)
{
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->dialogView(), nullptr);
    QApplication::processEvents();
    ASSERT_FALSE(document->dialogView()->isEmpty());
    EXPECT_EQ(document->dialogView()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(document->dialogView()->verticalScrollBar()->value(), 0);
}
} // namespace

// The restored dialogs' title bars show whichever way the file was opened.
TEST(Startup, aFileFromTheCommandLineOpensWithItsDialogAreaUnscrolled)
{
    const StartupSurroundings surroundings;
    const QString path = surroundings.files.filePath("dialog.kdw");
    writeProgramWithADialog(path);
    ShellStartup startup;
    startup.createShell(CommandLine::parse({"drasvel", path}));
    expectUnscrolled(mainWindow->currentState());
    mainWindow->close();
    startup.shutdown();
}

TEST(Startup, aFileFromTheOpenDialogOpensWithItsDialogAreaUnscrolled)
{
    ShellFixture shell;
    const QString path = shell.filePath("dialog.kdw");
    writeProgramWithADialog(path);
    shell.services.fileAnswers = {path};
    shell.window()->openFileDialog();
    expectUnscrolled(shell.window()->currentState());
}

// drasvel named a FIFO that no one writes to as its file: it must neither wait in the open
// on its splash screen nor stop answering a termination request. It comes up, refuses the
// file by its name (said in its file log) and ends cleanly when asked to. The watchdog frees
// a drasvel that waits in the open, and the waits below are bounded, so a fault fails the
// test instead of hanging it.
TEST(Startup, aFifoNamedOnTheCommandLineIsRefusedWithoutWaiting)
{
    QTemporaryDir folder;
    const QString fifo = specialfiles::makeFifo(folder.filePath(QStringLiteral("fifo.kdw")));
    specialfiles::FifoWatchdog watchdog({fifo});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("drasvel.files.debug=true"));
    QProcess drasvel;
    drasvel.setProcessEnvironment(environment);
    drasvel.start(QStringLiteral(DRASVEL_BINARY), {fifo});
    ASSERT_TRUE(drasvel.waitForStarted(60000));
    const QString refusal = QStringLiteral("\"%1\" is not a kind of file opened here").arg(fifo);
    QString errors;
    QElapsedTimer waited;
    waited.start();
    while (!errors.contains(refusal) && drasvel.state() == QProcess::Running && waited.elapsed() < 60000) {
        drasvel.waitForReadyRead(1000);
        errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    }
    const bool running = drasvel.state() == QProcess::Running;
    drasvel.terminate();
    const bool ended = drasvel.waitForFinished(60000);
    if (!ended) {
        drasvel.kill();
        drasvel.waitForFinished();
    }
    errors += QString::fromLocal8Bit(drasvel.readAllStandardError());
    EXPECT_TRUE(errors.contains(refusal)) << errors.toStdString();
    EXPECT_TRUE(running) << errors.toStdString();
    ASSERT_TRUE(ended) << "drasvel did not end on a termination request: " << errors.toStdString();
    EXPECT_EQ(drasvel.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(drasvel.exitCode(), 0) << errors.toStdString();
}
