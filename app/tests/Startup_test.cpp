#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/window/MainWindow.h"
#include "programs/documents/StateBase.h"
#include "programs/editor/DialogView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>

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
