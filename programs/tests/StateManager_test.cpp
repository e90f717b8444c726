/*
 * Tests the registry that hands out program documents: their ids, default names, library entries,
 * removal, failed loads and lookup by file name. A LibraryShell installed as the global shell
 * records which program ids the registry adds to the library and removes from it. The Registry
 * fixture registers the test blocks before each test and afterwards unregisters and deletes any
 * documents still held. The tests take documents out through remove and then delete them
 * themselves.
 */
#include "programs/tests/program_helper.h"

#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Records the library entries the registry adds and removes.
class LibraryShell : public ShellServices
{
public:
    // The shell installs itself for its own lifetime and uninstalls itself on destruction, so each
    // test records into a fresh list.
    LibraryShell() { ShellServices::install(this); }
    ~LibraryShell() override { ShellServices::install(nullptr); }
    void addProgramToLibrary(State* program) override { entries.append(program->id()); }
    // removeOne drops a single occurrence, matching the one append made for each added program.
    void removeProgramFromLibrary(int id) override { entries.removeOne(id); }
    QList<int> entries;
};

class Registry : public ::testing::Test
{
protected:
    void SetUp() override { registerTestBlocks(); }
    // Documents still registered when a test ends are unregistered and deleted here, so a test
    // that stops early leaks none.
    void TearDown() override
    {
        for (StateBase* document : manager.states()) {
            manager.remove(document);
            delete document;
        }
    }

    // remove must succeed before the delete. When it fails, ASSERT_TRUE returns from this helper
    // only, not from the calling test.
    void close(StateBase* document)
    {
        ASSERT_TRUE(manager.remove(document));
        delete document;
    }

    // Members are destroyed in reverse order, so the manager goes before the shell it reports to
    // is uninstalled.
    LibraryShell shell;
    StateManager manager;
};

} // namespace

// Ids start at 0, and each new document takes the smallest unused id. An unnamed document is
// called Unnamed followed by its id.
TEST_F(Registry, GivesTheSmallestFreeIdAndItsName)
{
    State* first = manager.newState(nullptr);
    State* second = manager.newState(nullptr);
    State* third = manager.newState(nullptr);
    EXPECT_EQ(first->id(), 0);
    EXPECT_EQ(second->id(), 1);
    EXPECT_EQ(third->id(), 2);
    EXPECT_EQ(first->fileName(), QStringLiteral("Unnamed0"));
    EXPECT_EQ(third->fileName(), QStringLiteral("Unnamed2"));
    EXPECT_FALSE(third->hasFileName());
    EXPECT_EQ(shell.entries, QList<int>({0, 1, 2}));

    // Closing id 1 frees it: the next newState reuses both 1 and its name, and states() lists
    // documents by id rather than by creation order.
    close(second);
    EXPECT_EQ(shell.entries, QList<int>({0, 2}));
    EXPECT_EQ(manager.stateById(1), nullptr);
    State* reused = manager.newState(nullptr);
    EXPECT_EQ(reused->id(), 1);
    EXPECT_EQ(reused->fileName(), QStringLiteral("Unnamed1"));
    EXPECT_EQ(manager.states(), QList<StateBase*>({first, reused, third})) << "in id order";
    EXPECT_EQ(manager.stateById(2), third);
}

TEST_F(Registry, RemoveOnlyWhatIsRegistered)
{
    // remove refuses a document it never registered and a null pointer, both before a real program
    // is added and after it is closed again.
    State stranger(0);
    EXPECT_FALSE(manager.remove(&stranger)) << "another document with a registered id";
    EXPECT_FALSE(manager.remove(nullptr));
    State* program = manager.newState(nullptr);
    EXPECT_FALSE(manager.isEmpty());
    close(program);
    EXPECT_FALSE(manager.remove(&stranger));
    EXPECT_TRUE(manager.isEmpty());
}

TEST_F(Registry, AFailedLoadLeavesNoTrace)
{
    // No registered block handles kind 7, so the model fails to load and leaves neither a document
    // nor a library entry.
    EXPECT_EQ(loadProgram(manager, workspace::model(workspace::node(1, 7, 60, 60))), nullptr);
    EXPECT_TRUE(manager.isEmpty());
    EXPECT_TRUE(shell.entries.isEmpty());
    // Loading by this file name yields null as well.
    EXPECT_EQ(manager.loadState(nullptr, QStringLiteral("/tmp/x.kdw"), nullptr), nullptr);
    // Neither failure kept an id, so the next document still gets 0.
    EXPECT_EQ(manager.newState(nullptr)->id(), 0) << "no id stays reserved";
}

// Names are stored and compared in absolute, cleaned form. Doubled slashes and x/.. steps do not
// matter, letter case does, and a relative name is resolved against the current directory.
TEST_F(Registry, FindsFilesUnderOneAbsoluteCleanName)
{
    const QString fileName = QStringLiteral("/tmp/drasvel-registry/Robot.kdw");
    State* program =
        loadProgram(manager, workspace::model(QString()), QStringLiteral("/tmp/./drasvel-registry/sub/../Robot.kdw"));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->fileName(), fileName);
    EXPECT_EQ(shell.entries, QList<int>({program->id()}));
    struct Case
    {
        QString name;
        bool found;
    };
    const Case cases[] = {
        {fileName, true},
        {QStringLiteral("/tmp/drasvel-registry//Robot.kdw"), true},
        {QStringLiteral("/tmp/drasvel-registry/x/../Robot.kdw"), true},
        {QStringLiteral("/tmp/drasvel-registry/robot.kdw"), false},
        {QStringLiteral("/tmp/drasvel-registry/ROBOT.KDW"), false},
        {QStringLiteral("/tmp/Robot.kdw"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.stateByFileName(c.name) == program, c.found) << c.name.toStdString();

    // The current directory is put back afterwards so that later tests run from the usual one.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral("/tmp"));
    EXPECT_EQ(manager.stateByFileName(QStringLiteral("drasvel-registry/Robot.kdw")), program)
        << "a relative name means the same file";
    QDir::setCurrent(previous);
    // An unnamed document is found by its generated name too.
    State* untitled = manager.newState(nullptr);
    EXPECT_EQ(manager.stateByFileName(untitled->fileName()), untitled);
}
