/*
 * Checks that the file history keeps at most five paths, newest first, and moves a re-added path
 * to the front with its new kind. It also checks that the history ignores kind 2 and empty paths,
 * and that each accepted add makes the file's folder current, even when the path is already first.
 * Both tests put the working directory back, because add changes it for the whole process.
 */
#include "app/core/FileHistory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {
// Lists the stored paths from index 0, the newest, to count() - 1.
QStringList names(const FileHistory& history)
{
    QStringList out;
    for (int i = 0; i < history.count(); ++i)
        out.append(history.at(i).first);
    return out;
}
} // namespace

TEST(FileHistory, keepsTheFiveMostRecentWithTheirKinds)
{
    QTemporaryDir folder;
    const QString old = QDir::currentPath();
    FileHistory history(5);
    const struct
    {
        const char* name;
        int kind;
        QStringList expected;
    } steps[] = {
        {"a.kdw", 0, {"a.kdw"}},
        {"b.kdw", 1, {"b.kdw", "a.kdw"}},
        {"c.kdw", 0, {"c.kdw", "b.kdw", "a.kdw"}},
        {"a.kdw", 1, {"a.kdw", "c.kdw", "b.kdw"}}, // moves to the front, new kind
        {"A.kdw", 0, {"A.kdw", "a.kdw", "c.kdw", "b.kdw"}}, // case counts
        {"d.kdw", 2, {"A.kdw", "a.kdw", "c.kdw", "b.kdw"}}, // kind 2 ignored
        {"", 0, {"A.kdw", "a.kdw", "c.kdw", "b.kdw"}}, // no name ignored
        {"e.kdw", 0, {"e.kdw", "A.kdw", "a.kdw", "c.kdw", "b.kdw"}},
        {"f.kdw", 0, {"f.kdw", "e.kdw", "A.kdw", "a.kdw", "c.kdw"}}, // oldest pushed out
    };
    for (const auto& step : steps) {
        // An empty name is passed as an empty path, not as the folder's own path.
        const QString path = step.name[0] ? folder.filePath(QString::fromLatin1(step.name)) : QString();
        history.add(path, step.kind);
        QStringList expected;
        for (const QString& name : step.expected)
            expected.append(folder.filePath(name));
        EXPECT_EQ(names(history), expected) << step.name;
    }
    EXPECT_EQ(history.at(3).second, StateBase_t::Chart); // a.kdw, re-added as a chart
    // Index 5 is past the five kept entries, and the history answers with an empty name and the
    // Program kind.
    EXPECT_EQ(history.at(5).first, QString());
    EXPECT_EQ(history.at(5).second, StateBase_t::Program);
    QDir::setCurrent(old);
}

TEST(FileHistory, addingMakesTheFilesFolderCurrentButAnIgnoredKindDoesNot)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString old = QDir::currentPath();
    FileHistory history(5);
    history.add(first.filePath("x.kdw"), 0);
    // Compared by canonical path, since currentPath may resolve links in the temporary folder's
    // path.
    EXPECT_EQ(QDir::currentPath(), QDir(first.path()).canonicalPath());
    history.add(second.filePath("y.kdw"), 2);
    EXPECT_EQ(QDir::currentPath(), QDir(first.path()).canonicalPath());
    QDir::setCurrent(old);
    history.add(first.filePath("x.kdw"), 0); // already first: the folder still changes
    EXPECT_EQ(QDir::currentPath(), QDir(first.path()).canonicalPath());
    // Removing the only entry leaves the history empty.
    history.remove(first.filePath("x.kdw"));
    EXPECT_TRUE(history.isEmpty());
    QDir::setCurrent(old);
}
