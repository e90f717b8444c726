// What the shell shows of text read from files (the settings file, a workspace file): only
// its start, however long the text is.
#include "app/tests/shell_helper.h"

#include "app/core/FileHistory.h"
#include "app/menus/FileMenu.h"
#include "app/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>

namespace {

bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(Excerpts, TextReadFromFilesIsShownOnlyAsFarAsItsStart)
{
    const QString address = QStringLiteral("robot") + QString(1000000, QLatin1Char('a'));
    const QString missing = QStringLiteral("/nowhere/") + QString(1000000, QLatin1Char('m'));
    // A real file whose path comes near the longest a path may have: no document in it.
    QTemporaryDir files;
    QString deep = files.path();
    for (int i = 0; i < 15; ++i)
        deep += QLatin1Char('/') + QString(250, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString noDocument = deep + QStringLiteral("/other.kdw");
    ASSERT_TRUE(writeBytes(noDocument, "<model type=\"other\"/>"));
    const QByteArray settings = "<?xml version=\"1.0\"?>\n<Settings><iphistory i0=\"" + address.toUtf8()
        + "\"/><filehistory i0=\"" + noDocument.toUtf8() + "\" t0=\"0\" i1=\"" + missing.toUtf8()
        + "\" t1=\"0\"/></Settings>\n";
    ShellFixture shell(settings);

    MainWindow* window = shell.window();
    auto* fileMenu = window->findChild<FileMenu*>();
    ASSERT_NE(fileMenu, nullptr);
    const auto openRecent = [&](const QString& name) {
        for (int i = 0; i < fileHistory.count(); ++i) {
            if (fileHistory.at(i).first == name) {
                fileMenu->recentFilesMenuActivated(i);
                break;
            }
        }
        return shell.services.boxes.isEmpty() ? QString() : shell.services.boxes.last().text;
    };
    const auto status = [window] { return window->statusBar()->currentMessage(); };
    const struct
    {
        const char* what;
        QString piece;
        std::function<QString()> text;
    } cases[] = {
        {"recent files menu", missing,
         [&] {
             fileMenu->aboutToShowRecent_Slot();
             QStringList entries;
             for (const QAction* entry : fileMenu->recentFilesMenu()->actions())
                 entries << entry->text();
             return entries.join(QLatin1Char('\n'));
         }},
        {"recent file that cannot be read", missing, [&] { return openRecent(missing); }},
        {"recent file without a document", noDocument, [&] { return openRecent(noDocument); }},
        {"connecting", address,
         [&] {
             window->comConnecting();
             return status();
         }},
        {"connected", address,
         [&] {
             window->comConnected();
             return status();
         }},
        {"connection closed", address,
         [&] {
             window->comConnectionClosed();
             return status();
         }},
        {"connecting again", address,
         [&] {
             window->comRetrying(1);
             return status();
         }},
        {"attempts stopped", address,
         [&] {
             window->comConnectionClosed();
             return status();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.text();
        EXPECT_TRUE(text.contains(c.piece.left(30))) << text.left(300).toStdString();
        EXPECT_LT(text.size(), 300) << text.left(300).toStdString();
    }
}
