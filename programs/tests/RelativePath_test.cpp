/*
 * Checks that relativePath writes a file's path as seen from a folder: it climbs with ".." past
 * the last shared folder and returns the path unchanged when the two share nothing.
 */
#include "programs/documents/RelativePath.h"

#include <gtest/gtest.h>

TEST(RelativePath, PathsRelativeToAFolder)
{
    struct Case
    {
        const char* path;
        const char* dir;
        const char* expected;
    };
    // A trailing slash on the folder changes nothing, and "ab" is not a folder of "abc", so that
    // path climbs out. Different drive letters, or the same letter in a different case, leave the
    // path as given.
    const Case cases[] = {
        {"/home/u/a/b.kdw", "/home/u/a", "b.kdw"},
        {"/home/u/a/b.kdw", "/home/u/a/", "b.kdw"},
        {"/home/u/a/sub/b.kdw", "/home/u/a", "sub/b.kdw"},
        {"/home/u/a/b/file.kdw", "/home/u/a/c", "../b/file.kdw"},
        {"/home/x/y.kdw", "/home/a/b", "../../x/y.kdw"},
        {"/x.kdw", "/home/a", "../../x.kdw"},
        {"/home/u/abc/f.kdw", "/home/u/ab", "../abc/f.kdw"},
        {"E:/a/b/file.kdw", "E:/a/c", "../b/file.kdw"},
        {"D:/x.kdw", "E:/a", "D:/x.kdw"},
        {"relative.kdw", "nofolder", "relative.kdw"},
        // Linux file names differ by case: no folder is shared here.
        {"/Home/u/b.kdw", "/home/u", "../../Home/u/b.kdw"},
        {"/home/U/b.kdw", "/home/u", "../U/b.kdw"},
        {"e:/A/b.kdw", "E:/a", "e:/A/b.kdw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relativePath(QString::fromUtf8(c.path), QString::fromUtf8(c.dir)), QString::fromUtf8(c.expected))
            << c.path << " from " << c.dir;
    }
}
