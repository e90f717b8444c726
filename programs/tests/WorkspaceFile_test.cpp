#include "programs/tests/program_helper.h"

#include "platform/FileOpening.h"
#include "platform/XmlAccess.h"
#include "platform/tests/xml_texts.h"
#include "programs/canvas/NodeText.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/model/Net.h"
#include "programs/model/Slot.h"
#include "programs/tests/special_files_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iconv.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class Workspace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerTestBlocks();
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override
    {
        for (StateBase* document : manager.states()) {
            manager.remove(document);
            delete document;
        }
    }

    State* load(const QByteArray& text, const QString& name = QStringLiteral("program.kdw"))
    {
        return loadProgram(manager, text, folder.filePath(name));
    }

    State* loadFile(const QString& fileName)
    {
        WorkspaceFile file;
        if (!file.read(fileName))
            return nullptr;
        return manager.loadState(nullptr, fileName, file.root());
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    StateManager manager;
};

// Three blocks with the ids 7, 3, 12 placed so that their execution order is 12, 7, 3,
// and nets 12 -> 7 and 7 -> 3.
QByteArray scrambledIds()
{
    return workspace::model(workspace::node(7, RecordingBlock::kind, 120, 60, QStringLiteral("middle"))
                            + workspace::node(3, RecordingBlock::kind, 180, 60, QStringLiteral("last"))
                            + workspace::node(12, RecordingBlock::kind, 60, 60, QStringLiteral("first"))
                            + workspace::net(40, 12, 7) + workspace::net(41, 7, 3, 1));
}

QString ownerName(const Slot* slot)
{
    return slot->owner()->type()->name();
}

// The text under the block's box on the canvas.
QString captionOf(const Node* node)
{
    for (QGraphicsItem* item : node->canvasItems()) {
        if (const auto* caption = dynamic_cast<const NodeText*>(item))
            return caption->text();
    }
    return QString();
}

} // namespace

TEST_F(Workspace, LoadingRenumbersIdsInExecutionOrder)
{
    State* program = load(scrambledIds());
    ASSERT_TRUE(program);
    QStringList names;
    QList<unsigned> ids;
    for (Node* node : program->nodes()) {
        names << node->type()->name();
        ids << node->id();
    }
    EXPECT_EQ(names, QStringList({"first", "middle", "last"}));
    EXPECT_EQ(ids, QList<unsigned>({1, 2, 3}));
    ASSERT_EQ(program->nets().size(), 2);
    EXPECT_EQ(program->nets().at(0)->id(), 1u);
    EXPECT_EQ(program->nets().at(1)->id(), 2u);
    EXPECT_EQ(ownerName(program->nets().at(0)->sources().first()), QStringLiteral("first"));
    EXPECT_EQ(ownerName(program->nets().at(0)->targets().first()), QStringLiteral("middle"));
    EXPECT_EQ(ownerName(program->nets().at(1)->targets().first()), QStringLiteral("last"));
    EXPECT_EQ(program->nets().at(1)->targets().first()->spec().index(), 1);

    Node* added = program->createNode(RecordingBlock::nodeType());
    EXPECT_EQ(added->id(), 4u) << "new ids continue after the renumbered ones";
    delete added;
    EXPECT_FALSE(program->isModified());
    EXPECT_TRUE(program->hasFileName());
}

TEST_F(Workspace, BlocksAtOnePlaceKeepTheFilesOrderAndEveryCaptionShowsItsName)
{
    // Out of place order in the file, two places held by two blocks each: the blocks run by
    // place, and those at one place in the order the file gives them.
    State* program = load(workspace::model(workspace::node(5, RecordingBlock::kind, 120, 60, QStringLiteral("c"))
                                           + workspace::node(4, RecordingBlock::kind, 60, 120, QStringLiteral("b"))
                                           + workspace::node(9, RecordingBlock::kind, 60, 120, QStringLiteral("b2"))
                                           + workspace::node(2, RecordingBlock::kind, 60, 60, QStringLiteral("a"))
                                           + workspace::node(8, RecordingBlock::kind, 120, 60, QStringLiteral("c2"))));
    ASSERT_TRUE(program);
    QStringList names;
    QStringList captions;
    for (Node* node : program->nodes()) {
        names << node->type()->name();
        captions << captionOf(node);
    }
    EXPECT_EQ(names, QStringList({"a", "b", "b2", "c", "c2"}));
    EXPECT_EQ(captions, names);
}

// An input carries one net: a later net into an input already served loses its lines to
// that input, with the corner points they leave hanging, and keeps the rest.
TEST_F(Workspace, ALaterNetLosesOnlyItsLinesIntoAnInputAlreadyServed)
{
    struct Case
    {
        const char* name;
        QString nets;
        int kept;
        // The last net kept: the channels of its inputs, its points and its lines.
        QList<int> inputs;
        int points;
        int lines;
    };
    // Block 2's output to block 3's inputs 1 and 0, through a junction (4) and, on the way
    // to input 0, the corner points given.
    const auto twoTargets = [](const QString& corners, const QString& cornerLines) {
        return QStringLiteral("<net id=\"9\"><slot nodeid=\"3\" channel=\"1\" position=\"1\" id=\"1\"/>"
                              "<slot nodeid=\"3\" channel=\"0\" position=\"1\" id=\"2\"/>"
                              "<slot nodeid=\"2\" channel=\"0\" position=\"2\" id=\"3\"/>"
                              "<point x=\"150\" y=\"90\" id=\"4\"/>%1"
                              "<line startid=\"3\" endid=\"4\"/><line startid=\"4\" endid=\"1\"/>%2</net>")
            .arg(corners, cornerLines);
    };
    const QString direct = twoTargets(QString(), QStringLiteral("<line startid=\"4\" endid=\"2\"/>"));
    const QString cornered =
        twoTargets(QStringLiteral("<point x=\"150\" y=\"120\" id=\"5\"/><point x=\"170\" y=\"120\" id=\"6\"/>"),
                   QStringLiteral("<line startid=\"4\" endid=\"5\"/><line startid=\"5\" endid=\"6\"/>"
                                  "<line startid=\"6\" endid=\"2\"/>"));
    // Block 2's output to block 3's input 0 only, round two corners.
    const QString onlyTheServedInput =
        QStringLiteral("<net id=\"9\"><slot nodeid=\"3\" channel=\"0\" position=\"1\" id=\"1\"/>"
                       "<slot nodeid=\"2\" channel=\"0\" position=\"2\" id=\"2\"/>"
                       "<point x=\"150\" y=\"90\" id=\"3\"/><point x=\"170\" y=\"90\" id=\"4\"/>"
                       "<line startid=\"2\" endid=\"3\"/><line startid=\"3\" endid=\"4\"/>"
                       "<line startid=\"4\" endid=\"1\"/></net>");
    const QString served = workspace::net(1, 1, 3);
    const Case cases[] = {
        {"same input twice", served + workspace::net(2, 2, 3), 1, {0}, 0, 1},
        {"different inputs", served + workspace::net(2, 2, 3, 1), 2, {1}, 0, 1},
        {"served input beside another", served + direct, 2, {1}, 1, 2},
        {"served input behind corners", served + cornered, 2, {1}, 1, 2},
        {"only the served input, behind corners", served + onlyTheServedInput, 1, {0}, 0, 1},
        {"unbuildable net", served + workspace::net(2, 99, 3, 1), 1, {0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString blocks = workspace::node(1, RecordingBlock::kind, 60, 60)
            + workspace::node(2, RecordingBlock::kind, 60, 120) + workspace::node(3, RecordingBlock::kind, 180, 90);
        State* program = load(workspace::model(blocks + c.nets), QString::fromLatin1(c.name));
        ASSERT_TRUE(program);
        ASSERT_EQ(program->nets().size(), c.kept);
        EXPECT_EQ(ownerName(program->nets().first()->sources().first()), program->nodes().first()->type()->name());
        const Net* last = program->nets().last();
        QList<int> inputs;
        for (const Slot* input : last->targets())
            inputs << input->spec().index();
        EXPECT_EQ(inputs, c.inputs);
        EXPECT_EQ(last->points().size(), c.points);
        EXPECT_EQ(last->lines().size(), c.lines);
        // What is kept is saved and loads again as it is.
        ASSERT_TRUE(program->save());
        State* again = loadFile(program->fileName());
        ASSERT_TRUE(again);
        ASSERT_EQ(again->nets().size(), c.kept);
        EXPECT_EQ(again->nets().last()->lines().size(), c.lines);
    }
}

TEST_F(Workspace, TwoSavesWithoutEditsGiveIdenticalFiles)
{
    State* program = load(scrambledIds(), QStringLiteral("a.kdw"));
    ASSERT_TRUE(program);
    program->setInfo(QStringLiteral("Info with <markup> & \"quotes\"\nand a second line"));
    ASSERT_TRUE(program->save());
    const QByteArray first = readBytes(program->fileName());
    ASSERT_TRUE(program->save());
    EXPECT_EQ(readBytes(program->fileName()), first);

    // Loaded again and saved under another name: the same bytes.
    State* again = loadFile(program->fileName());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->info(), program->info());
    again->setFileName(path(QStringLiteral("b.kdw")), false);
    ASSERT_TRUE(again->save());
    EXPECT_EQ(readBytes(path(QStringLiteral("b.kdw"))), first);
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model type=\"state\" mode=\"0\""));
    EXPECT_TRUE(first.contains("&lt;markup&gt; &amp; \"quotes\""));
}

// Characters that XML 1.0 cannot hold never reach the file, so every save loads again.
TEST_F(Workspace, TextThatXmlCannotHoldIsDroppedAndTheFileLoadsAgain)
{
    struct Case
    {
        const char* name;
        QString character;
    };
    const Case cases[] = {
        {"vertical tab", QStringLiteral("\v")},
        {"escape", QStringLiteral("\x1b")},
        {"bell", QStringLiteral("\a")},
        {"form feed", QStringLiteral("\f")},
        {"null", QString(QChar(0))},
        {"U+FFFE", QString(QChar(0xFFFE))},
        {"U+FFFF", QString(QChar(0xFFFF))},
        {"lone surrogate", QString(QChar(0xD800))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State* program = load(scrambledIds(), QString::fromLatin1(c.name) + QStringLiteral(".kdw"));
        ASSERT_TRUE(program);
        const QString kept = QStringLiteral("a\tb\nc \u00e9\U0001F600");
        program->setInfo(QStringLiteral("info ") + c.character + kept);
        Node* block = program->nodes().first();
        block->setName(QStringLiteral("name") + c.character);
        block->setParameters({{QStringLiteral("key") + c.character, QStringLiteral("value") + c.character}});
        ASSERT_TRUE(program->save());
        const QString fileName = program->fileName();
        manager.remove(program);
        delete program;

        State* again = loadFile(fileName);
        ASSERT_TRUE(again) << readBytes(fileName).constData();
        EXPECT_EQ(again->info(), QStringLiteral("info ") + kept);
        EXPECT_EQ(again->nodes().first()->type()->name(), QStringLiteral("name"));
        EXPECT_EQ(again->nodes().first()->parameters(),
                  (QMap<QString, QString> {{QStringLiteral("key"), QStringLiteral("value")}}));
    }
}

TEST_F(Workspace, ModelAttributesAndTheirDefaults)
{
    struct Case
    {
        const char* name;
        QString attributes;
        int mode;
        bool badges;
        bool datatips;
        const char* writtenBack;
    };
    const Case cases[] = {
        {"none", QString(), 0, false, false, "mode=\"0\" sortIndex=\"0\" size0=\"0\" size1=\"0\" datatips=\"0\""},
        {"sequential", QStringLiteral(" mode=\"1\""), 1, false, false, "mode=\"1\""},
        {"mode not a number", QStringLiteral(" mode=\"abc\""), 0, false, false, "mode=\"0\""},
        {"mode negative", QStringLiteral(" mode=\"-1\""), 0, false, false, "mode=\"0\""},
        {"mode 2 runs sequentially", QStringLiteral(" mode=\"2\""), 2, false, false, "mode=\"2\""},
        {"sortIndex 2", QStringLiteral(" sortIndex=\"2\""), 0, true, false, "sortIndex=\"1\""},
        {"pane sizes", QStringLiteral(" size0=\"640\" size1=\"x\" datatips=\"1\""), 0, false, true,
         "size0=\"640\" size1=\"0\" datatips=\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State* program = load(workspace::model(workspace::node(1, RecordingBlock::kind, 60, 60), c.attributes),
                              QString::fromLatin1(c.name) + QStringLiteral(".kdw"));
        ASSERT_TRUE(program);
        EXPECT_EQ(program->mode(), c.mode);
        EXPECT_EQ(program->showSortIndex(), c.badges);
        EXPECT_EQ(program->datatips(), c.datatips);
        EXPECT_GE(program->canvas()->width(), 1000);
        EXPECT_GE(program->canvas()->height(), 1000);
        ASSERT_TRUE(program->save());
        EXPECT_TRUE(readBytes(program->fileName()).contains(c.writtenBack))
            << readBytes(program->fileName()).constData();
    }
}

TEST_F(Workspace, AFailedSaveSaysWhy)
{
    State* program = load(scrambledIds());
    ASSERT_TRUE(program);
    writeBytes(path(QStringLiteral("plain.kdw")), "a file");
    struct Case
    {
        const char* what;
        QString fileName;
        QString reason;
    };
    QList<Case> cases = {
        {"missing folder", path(QStringLiteral("missing/folder/x.kdw")), QStringLiteral("No such file or directory")},
        {"folder in the file's place", folder.path(), QStringLiteral("Not a regular file")},
        {"file in the folder's place", path(QStringLiteral("plain.kdw/x.kdw")), QStringLiteral("Not a directory")},
        {"no name", QString(), QStringLiteral("No such file or directory")},
    };
    // A folder without write permission stops everyone but root, who is covered by the
    // file size limit below.
    const QString locked = path(QStringLiteral("locked"));
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir().mkdir(locked));
        writeBytes(locked + QStringLiteral("/old.kdw"), "old content");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        cases.append({"folder without write permission", locked + QStringLiteral("/old.kdw"),
                      QStringLiteral("Permission denied")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->setFileName(c.fileName, false);
        EXPECT_FALSE(program->save());
        EXPECT_EQ(program->saveError().toStdString(), c.reason.toStdString());
    }
    if (geteuid() != 0) {
        EXPECT_EQ(readBytes(locked + QStringLiteral("/old.kdw")), QByteArray("old content"));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    program->setFileName(path(QStringLiteral("good.kdw")), false);
    EXPECT_TRUE(program->save());
}

// A save renames a new file over the name: over a FIFO, a device or a folder (where a link
// leads, too) that would put a file in its place, as root even in the place of a system
// device. Such a name is refused and left as it was; a link to a regular file is saved through.
TEST_F(Workspace, ASaveNeverReplacesWhatIsNotARegularFile)
{
    State* program = load(scrambledIds());
    ASSERT_TRUE(program);
    const QList<specialfiles::Case> cases = specialfiles::makeUnreplaceable(folder, QStringLiteral(".kdw"));
    for (const specialfiles::Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = specialfiles::identity(c.path);
        program->setFileName(c.path, false);
        EXPECT_FALSE(program->save());
        EXPECT_EQ(program->saveError().toStdString(), c.reason.toStdString());
        EXPECT_EQ(specialfiles::identity(c.path).toStdString(), before.toStdString());
    }
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System;
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.kdw.*")}, everything).isEmpty())
        << "no temporary file left";

    const QString target = path(QStringLiteral("target.kdw"));
    writeBytes(target, "old content");
    const QString link = path(QStringLiteral("link.kdw"));
    ASSERT_TRUE(QFile::link(target, link));
    program->setFileName(link, false);
    EXPECT_TRUE(program->save()) << program->saveError().toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_TRUE(readBytes(target).startsWith("<?xml"));
}

namespace {

// Saves over an existing file while the process may not write more than a few bytes:
// the save must fail and leave the old file as it was.
[[noreturn]] void saveBeyondTheFileSizeLimit(const QString& fileName)
{
    StateManager manager;
    registerTestBlocks();
    State* program = loadProgram(manager, scrambledIds(), fileName);
    const QByteArray before = readBytes(fileName);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = program && program->save();
    const bool intact = readBytes(fileName) == before;
    const bool told = program && program->saveError() == QStringLiteral("File too large");
    std::_Exit(!saved && intact && told ? 0 : 1);
}

} // namespace

TEST_F(Workspace, AFailedSaveLeavesTheOldFileByteForByte)
{
    const QString fileName = path(QStringLiteral("old.kdw"));
    const QByteArray old = "<?xml version=\"1.0\"?>\n<model type=\"state\"><info>the old content, longer than "
                           "the limit of sixty-four bytes that the save will run into</info></model>\n";
    writeBytes(fileName, old);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(saveBeyondTheFileSizeLimit(fileName), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(fileName), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"old.kdw"})) << "no temporary file left";
}

TEST_F(Workspace, ReadFailuresGiveTheShellsMessages)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"empty", QByteArray(), QStringLiteral("Could not load file!")},
        {"not xml", "just text", QString()},
        {"unclosed", "<model type=\"state\">", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceFile file;
        EXPECT_FALSE(file.parse(c.bytes));
        EXPECT_EQ(file.root(), nullptr);
        EXPECT_FALSE(file.errorMessage().isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(file.errorMessage(), c.message);
        }
    }
    WorkspaceFile missing;
    EXPECT_FALSE(missing.read(path(QStringLiteral("nothing.kdw"))));
    EXPECT_EQ(
        missing.errorMessage(),
        QStringLiteral("Could not read file!\n%1: No such file or directory").arg(path(QStringLiteral("nothing.kdw"))));
    EXPECT_EQ(WorkspaceFile::notLoadedMessage(QStringLiteral("x.kdw")),
              QStringLiteral("The file x.kdw could not be loaded."));
}

// libxml2 quotes names from the text in its messages, of up to 50,000 characters: the
// message names only their start.
TEST_F(Workspace, AParserMessageNamesOnlyTheStartOfANameFromTheText)
{
    const QByteArray name = "quoted" + QByteArray(45000, 'q');
    struct Case
    {
        const char* what;
        QByteArray text;
    };
    const Case cases[] = {
        {"undefined entity", "<model>&" + name + ";</model>"},
        {"attribute twice", "<model " + name + "=\"1\" " + name + "=\"2\"/>"},
        {"end tag of another element", "<model><a></" + name + "></model>"},
        {"undeclared prefix", "<model><" + name + ":a/></model>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceFile file;
        EXPECT_FALSE(file.parse(c.text));
        const QString message = file.errorMessage();
        EXPECT_TRUE(message.contains(QLatin1String(name.first(30)))) << message.left(300).toStdString();
        EXPECT_LT(message.size(), 300) << message.left(300).toStdString();
    }
}

// A parsed file takes about twenty times its size in memory: a file over 16 MiB (five
// times a program of 10,000 blocks) is refused before anything is read.
TEST_F(Workspace, AFileOverSixteenMiBIsRefusedUnread)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<model type=\"state\"><info>";
    const QByteArray tail = "</info></model>\n";
    const struct
    {
        const char* what;
        qint64 size;
        bool read;
    } cases[] = {
        {"16 MiB", qint64(16) << 20, true},
        {"a byte more", (qint64(16) << 20) + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fileName = path(QString::fromLatin1(c.what) + QStringLiteral(".kdw"));
        writeBytes(fileName, head + QByteArray(c.size - head.size() - tail.size(), 'x') + tail);
        ASSERT_EQ(QFileInfo(fileName).size(), c.size);
        WorkspaceFile file;
        EXPECT_EQ(file.read(fileName), c.read);
        if (!c.read) {
            EXPECT_EQ(file.errorMessage().toStdString(),
                      QStringLiteral("Could not read file!\n%1: Larger than 16 MiB").arg(fileName).toStdString());
        }
    }
}

namespace {

// A document whose root holds `text`, and one whose root has `count` attributes.
std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> documentHolding(const QByteArray& text, int count = 0)
{
    xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("model"));
    xmlDocSetRootElement(document, root);
    xmlNodeAddContentLen(root, reinterpret_cast<const xmlChar*>(text.constData()), int(text.size()));
    for (int i = 0; i < count; ++i)
        writeAttribute(root, QByteArray("a" + QByteArray::number(i)).constData(), QString());
    return {document, xmlFreeDoc};
}

QByteArray umlauts(int count)
{
    return QByteArray("\xC3\xA4").repeated(count);
}

const QString tooLongText =
    QStringLiteral("Line 2: a text longer than the ten million bytes this program reads in one piece");

const QString tooLargeToOpen = QStringLiteral(
    "The file would be 16.1 MiB, larger than the 16 MiB a file may have to be opened again; fewer blocks or "
    "shorter texts make it smaller");

} // namespace

// Whatever a save writes opens again: a text larger than a read takes, or with an element of
// more attributes than a read takes, is not written, and the old file stays byte for byte.
TEST_F(Workspace, ASaveWritesOnlyWhatOpensAgain)
{
    // What the text of one byte takes more than the byte.
    const qint64 overhead = WorkspaceFile::serialize(documentHolding("x").get()).size() - 1;
    const struct
    {
        const char* what;
        QByteArray text;
        int attributes;
        QString reason;
    } cases[] = {
        {"the most a read takes", QByteArray(FileOpening::documentSizeLimit - overhead, 'x'), 0, QString()},
        {"a byte more", QByteArray(FileOpening::documentSizeLimit - overhead + 1, 'x'), 0, tooLargeToOpen},
        {"the most attributes a read takes", QByteArray(), 256, QString()},
        {"an attribute more", QByteArray(), 257,
         QStringLiteral("Line 2: an element with more than 256 attributes, which no file of this program has")},
        // libxml2 takes such a text in pieces and stops at ten million bytes in all.
        {"the longest text beyond ASCII a read takes", umlauts(5'000'000), 0, QString()},
        {"a byte more", umlauts(5'000'000) + 'x', 0, tooLongText},
        {"escaped '&' in a text past the limit", (QByteArray(999, 'x') + '&').repeated(10'001), 0, tooLongText},
        {"escaped '<' in a text past the limit", (QByteArray(999, 'x') + '<').repeated(10'001), 0, tooLongText},
    };
    const QString fileName = path(QStringLiteral("old.kdw"));
    const QByteArray old = "<?xml version=\"1.0\"?>\n<model type=\"state\"/>\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(fileName, old);
        const auto document = documentHolding(c.text, c.attributes);
        QString reason;
        EXPECT_EQ(WorkspaceFile::write(document.get(), fileName, reason), c.reason.isEmpty());
        EXPECT_EQ(reason.toStdString(), c.reason.toStdString());
        WorkspaceFile file;
        EXPECT_TRUE(file.read(fileName)) << file.errorMessage().toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(readBytes(fileName) == old);
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"old.kdw"})) << "no temporary file left";
    }
}

namespace {

// A document of a text element of `size` bytes followed by a thousand empty elements, which
// indentation makes three thousand bytes longer.
std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> documentOfElements(qsizetype size)
{
    auto document = documentHolding(QByteArray());
    xmlNode* root = xmlDocGetRootElement(document.get());
    addTextElement(root, "text", QString(size, QLatin1Char('x')));
    for (int i = 0; i < 1000; ++i)
        addElement(root, "element");
    return document;
}

qsizetype unindentedSize(xmlDoc* document)
{
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &buffer, &size, "UTF-8", 0);
    xmlFree(buffer);
    return size;
}

// Names German as the catalogue's language, as the German catalogue does.
class GermanCode : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "TypedNumber") == 0 && qstrcmp(source, "en") == 0 ? QStringLiteral("de") : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

// A document whose indented text would be too large to open again is written without
// indentation when that fits, and opens as the same document; one too large even so is
// refused with its size in the interface's language, and the old file stays byte for byte.
TEST_F(Workspace, ADocumentTooLargeIndentedIsWrittenUnindentedIfThatOpensAgain)
{
    // The text size that makes the unindented document exactly as large as a read takes.
    const qsizetype fitting = FileOpening::documentSizeLimit - unindentedSize(documentOfElements(0).get());
    const struct
    {
        const char* what;
        qsizetype size;
        bool german;
        QString reason;
    } cases[] = {
        {"indented too large, unindented the most a read takes", fitting, false, QString()},
        {"unindented a byte more", fitting + 1, false, tooLargeToOpen},
        {"unindented a byte more, in German", fitting + 1, true, QString(tooLargeToOpen).replace("16.1", "16,1")},
    };
    const QString fileName = path(QStringLiteral("old.kdw"));
    const QByteArray old = "<?xml version=\"1.0\"?>\n<model type=\"state\"/>\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(fileName, old);
        const auto document = documentOfElements(c.size);
        GermanCode german;
        if (c.german)
            QCoreApplication::installTranslator(&german);
        QString reason;
        EXPECT_EQ(WorkspaceFile::write(document.get(), fileName, reason), c.reason.isEmpty());
        QCoreApplication::removeTranslator(&german);
        EXPECT_EQ(reason.toStdString(), c.reason.toStdString());
        const QByteArray written = readBytes(fileName);
        WorkspaceFile file;
        ASSERT_TRUE(file.read(fileName)) << file.errorMessage().toStdString();
        if (c.reason.isEmpty()) {
            EXPECT_EQ(written.size(), FileOpening::documentSizeLimit);
            EXPECT_TRUE(WorkspaceFile::serialize(file.root()->doc) == written) << "read back as written";
            EXPECT_TRUE(WorkspaceFile::serialize(document.get()) == written);
        } else {
            EXPECT_TRUE(written == old);
        }
    }
}

// A program read at the largest size a read takes gains attributes and indentation when
// saved: the save fails with the reason and the file stays as it was.
TEST_F(Workspace, AProgramThatWouldSaveTooLargeToOpenKeepsItsFile)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<model type=\"state\"><info>";
    const QByteArray tail = "</info></model>\n";
    const QByteArray old = head + QByteArray(FileOpening::documentSizeLimit - head.size() - tail.size(), 'x') + tail;
    const QString fileName = path(QStringLiteral("large.kdw"));
    writeBytes(fileName, old);
    State* program = loadFile(fileName);
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->save());
    EXPECT_EQ(program->saveError().toStdString(), tooLargeToOpen.toStdString());
    EXPECT_TRUE(readBytes(fileName) == old);
}

namespace {

// How an editor saves the UTF-8 program in another encoding.
enum class Saved {
    Declared, // a declaration naming the encoding, then the rest through the converter
    WithMark, // whole, after a byte-order mark (UTF-16, UCS-4)
    Whole, // whole, the declaration too (EBCDIC)
    MarkOverLatin1, // as UTF-8 with a byte-order mark, the old declaration left behind
};

QByteArray savedIn(const QByteArray& original, const char* encoding, Saved how)
{
    const QByteArray utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) + "\"?>";
    const QByteArray body = original.mid(utf8Declaration.size());
    switch (how) {
    case Saved::Declared: {
        const QByteArray rest = inEncoding(body, encoding);
        return rest.isEmpty() ? QByteArray() : declaration + rest;
    }
    case Saved::WithMark: return inEncoding("\xEF\xBB\xBF" + original, encoding);
    case Saved::Whole: return inEncoding(declaration + body, encoding);
    case Saved::MarkOverLatin1: return "\xEF\xBB\xBF" + declaration + body;
    }
    return QByteArray();
}

} // namespace

// A program that an editor saved in another encoding opens as its UTF-8 original, with its
// block names whole, and is saved in UTF-8 as that original is: in every encoding libxml2
// reads, those whose shifts are control bytes and those that hold a letter back included.
TEST_F(Workspace, AProgramInAnyEncodingOpensAsItsUtf8Original)
{
    const char* const vietnamese = "B\xE1\xBB\x99 \xC4\x91\xE1\xBA\xBFm";
    const char* const japanese = "\xE3\x82\xAB\xE3\x82\xA6\xE3\x83\xB3\xE3\x82\xBF";
    const char* const korean = "\xEA\xB3\x84\xEC\x88\x98\xEA\xB8\xB0";
    const char* const thai = "\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\xA7\xE0\xB8\x99\xE0\xB8\xB1\xE0\xB8\x9A";
    const char* const german = "Z\xC3\xA4hler";
    const struct
    {
        const char* encoding;
        Saved how;
        const char* name;
    } cases[] = {
        {"UTF-16LE", Saved::WithMark, "f\xC3\xBCr \xF0\x9F\xA4\x96"},
        {"UTF-16BE", Saved::WithMark, "f\xC3\xBCr \xF0\x9F\xA4\x96"},
        {"UCS-4LE", Saved::WithMark, korean},
        {"UCS-4BE", Saved::WithMark, korean},
        {"windows-1258", Saved::Declared, vietnamese},
        {"CP1258", Saved::Declared, vietnamese},
        {"VISCII", Saved::Declared, vietnamese},
        {"TCVN", Saved::Declared, vietnamese},
        {"CP856", Saved::Declared, "\xD7\x9E\xD7\x95\xD7\xA0\xD7\x94"},
        {"CP1161", Saved::Declared, thai},
        {"CP9066", Saved::Declared, thai},
        {"Shift_JIS", Saved::Declared, japanese},
        {"SJIS", Saved::Declared, japanese},
        {"MS_Kanji", Saved::Declared, japanese},
        {"ISO-2022-JP", Saved::Declared, japanese},
        {"ISO-2022-KR", Saved::Declared, korean},
        {"ISO-2022-CN", Saved::Declared, "\xE8\xAE\xA1\xE6\x95\xB0\xE5\x99\xA8"},
        {"JOHAB", Saved::Declared, korean},
        {"UTF-7", Saved::Declared, german},
        {"ISO-8859-1", Saved::Declared, german},
        {"IBM273", Saved::Whole, german},
        {"windows-1252", Saved::MarkOverLatin1, german},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + (c.how == Saved::MarkOverLatin1 ? " behind a UTF-8 mark" : ""));
        QByteArray original = scrambledIds();
        original.replace("<name>first</name>", "<name>" + QByteArray(c.name) + "</name>");
        const QString utf8Name = path(QStringLiteral("utf8.kdw"));
        writeBytes(utf8Name, original);
        State* expected = loadFile(utf8Name);
        ASSERT_TRUE(expected);
        ASSERT_TRUE(expected->save());
        const QByteArray expectedSave = readBytes(utf8Name);
        const QByteArray text = savedIn(original, c.encoding, c.how);
        ASSERT_FALSE(text.isEmpty());
        const QString fileName = path(QStringLiteral("%1.kdw").arg(QString::fromLatin1(c.encoding)));
        writeBytes(fileName, text);
        State* program = loadFile(fileName);
        ASSERT_TRUE(program);
        QStringList names;
        for (Node* node : program->nodes())
            names << node->type()->name();
        EXPECT_EQ(names, QStringList({QString::fromUtf8(c.name), "middle", "last"}));
        EXPECT_EQ(program->nets().size(), expected->nets().size());
        ASSERT_TRUE(program->save());
        EXPECT_TRUE(readBytes(fileName) == expectedSave);
    }
}

// A program opened from texts that libxml2 takes apart (a block name split by a comment)
// would be saved as one text too long to open again: the save is refused with the reason a
// read would give, the file stays byte for byte and the program stays modified.
TEST_F(Workspace, AProgramWhoseTextWouldNotOpenAgainKeepsItsFile)
{
    const QString half = QString(2'750'000, QChar(0xE4));
    QByteArray text = scrambledIds();
    text.replace("<name>first</name>", "<name>" + half.toUtf8() + "<!---->" + half.toUtf8() + "</name>");
    const QString fileName = path(QStringLiteral("split.kdw"));
    writeBytes(fileName, text);
    State* program = loadFile(fileName);
    ASSERT_TRUE(program);
    program->viewAdded();
    program->setModified();
    ASSERT_TRUE(program->isModified());
    EXPECT_FALSE(program->save());
    EXPECT_EQ(program->saveError().toStdString(),
              "Line 5: a text longer than the ten million bytes this program reads in one piece");
    EXPECT_TRUE(readBytes(fileName) == text);
    EXPECT_TRUE(program->isModified());
}

// libxml2 compares each attribute of an element with every one before it: a file of under a
// megabyte whose element has 40,000 attributes would take seconds. It is refused unparsed.
TEST_F(Workspace, AFileWithAnElementOfTooManyAttributesIsRefusedUnparsed)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<model type=\"state\"";
    for (int i = 0; i < 40000; ++i)
        text += " attribute" + QByteArray::number(i) + "=\"\"";
    text += "/>\n";
    const QString fileName = path(QStringLiteral("crowded.kdw"));
    writeBytes(fileName, text);
    WorkspaceFile file;
    EXPECT_FALSE(file.read(fileName));
    EXPECT_EQ(file.errorMessage().toStdString(),
              QStringLiteral("Could not read file!\n%1: Line 2: an element with more than 256 attributes, which no "
                             "file of this program has")
                  .arg(fileName)
                  .toStdString());
    EXPECT_FALSE(file.parse(text));
    EXPECT_EQ(file.errorMessage().toStdString(),
              "Line 2: an element with more than 256 attributes, which no file of this program has");
}

TEST_F(Workspace, SpecialFilesAreRefusedUnreadWithTheirNameAndWhy)
{
    const QList<specialfiles::Case> cases = specialfiles::make(folder, QStringLiteral(".kdw"));
    specialfiles::FifoWatchdog watchdog(specialfiles::fifosOf(cases));
    for (const specialfiles::Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceFile file;
        EXPECT_FALSE(file.read(c.path));
        EXPECT_EQ(file.root(), nullptr);
        EXPECT_EQ(file.errorMessage().toStdString(),
                  QStringLiteral("Could not read file!\n%1: %2").arg(c.path, c.reason).toStdString());
    }
}
