// What the shell shows of text read from files (the settings file, the language list, a
// workspace file): only its start, however long the text is.
#include "app/tests/shell_helper.h"

#include "app/core/AppGlobals.h"
#include "app/core/FileHistory.h"
#include "app/menus/ExtrasMenu.h"
#include "app/menus/FileMenu.h"
#include "app/window/MainWindow.h"
#include "platform/TextExcerpt.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

QStringList shellDebugLines;

void recordShellDebug(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg && context.category == QLatin1String("drasvel.shell"))
        shellDebugLines << text;
}

bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A language list as a compiled translation file holds it: the code as the source text,
// the language's name as the translation.
QByteArray languageList(const QString& code, const QString& name)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly); // big-endian, as the file is
    out << quint8(3) << quint32(name.size() * 2); // the translation, in UTF-16
    for (const QChar c : name)
        out << quint16(c.unicode());
    const QByteArray source = code.toUtf8();
    out << quint8(6) << quint32(source.size());
    out.writeRawData(source.constData(), int(source.size()));
    out << quint8(1);
    QByteArray file = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");
    QDataStream section(&file, QIODevice::Append);
    section << quint8(0x69) << quint32(message.size());
    return file + message;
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
    // A language of a catalogue that loads (German) stays as the settings file has it.
    const QString language = QStringLiteral("de_") + QString(1000000, QLatin1Char('l'));
    const QByteArray settings = "<?xml version=\"1.0\"?>\n<Settings><Language>" + language.toUtf8()
        + "</Language><iphistory i0=\"" + address.toUtf8() + "\"/><filehistory i0=\"" + noDocument.toUtf8()
        + "\" t0=\"0\" i1=\"" + missing.toUtf8() + "\" t1=\"0\"/></Settings>\n";
    const QString code = QStringLiteral("xx") + QString(1000000, QLatin1Char('c'));
    const QString languageName = QStringLiteral("Lang") + QString(1000000, QLatin1Char('n'));
    ASSERT_TRUE(writeBytes(files.filePath(QStringLiteral("languages.qm")), languageList(code, languageName)));

    // Started from a folder beside the built translations, where the German catalogue loads.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(DRASVEL_BUILD_DIR "/app")));
    shellDebugLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("drasvel.shell.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(recordShellDebug);
    auto shell = std::make_unique<ShellFixture>(settings);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    MainWindow* window = shell->window();
    auto* fileMenu = window->findChild<FileMenu*>();
    ASSERT_NE(fileMenu, nullptr);
    const auto openRecent = [&](const QString& name) {
        for (int i = 0; i < fileHistory.count(); ++i) {
            if (fileHistory.at(i).first == name) {
                fileMenu->recentFilesMenuActivated(i);
                break;
            }
        }
        return shell->services.boxes.isEmpty() ? QString() : shell->services.boxes.last().text;
    };
    const QString savedTranslationsDir = translationsDir;
    translationsDir = files.path();
    const auto* extras = new ExtrasMenu(window); // the window's, as its own Extras menu
    translationsDir = savedTranslationsDir;
    const QList<QAction*> languages = extras->languageGroup()->actions();
    ASSERT_EQ(languages.size(), 1);
    const auto status = [window] { return window->statusBar()->currentMessage(); };
    const struct
    {
        const char* what;
        QString piece;
        std::function<QString()> text;
        qsizetype longest = 300; // a path as far as a real one goes, anything else by its start
    } cases[] = {
        {"recent files menu", missing,
         [&] {
             fileMenu->aboutToShowRecent_Slot();
             QStringList entries;
             for (const QAction* entry : fileMenu->recentFilesMenu()->actions())
                 entries << entry->text();
             return entries.join(QLatin1Char('\n'));
         },
         2 * pathExcerptLength + 300},
        {"recent file that cannot be read", missing, [&] { return openRecent(missing); }, pathExcerptLength + 300},
        {"recent file without a document, named whole", noDocument, [&] { return openRecent(noDocument); },
         pathExcerptLength + 300},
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
        {"language in the debug output", language,
         [] {
             return shellDebugLines.filter(QStringLiteral("language"), Qt::CaseInsensitive).join(QLatin1Char('\n'));
         }},
        {"languages menu", languageName, [&] { return languages.first()->text(); }},
        {"translation file not found", code,
         [&] {
             languages.first()->trigger();
             return shell->services.boxes.last().text;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.text();
        // A real path whole, any other piece by its start.
        EXPECT_TRUE(text.contains(c.piece.size() < pathExcerptLength ? c.piece : c.piece.left(30)))
            << text.left(300).toStdString();
        EXPECT_LT(text.size(), c.longest) << text.left(300).toStdString();
    }
    shell.reset();
    QDir::setCurrent(before);
    initApplicationDir();
}
