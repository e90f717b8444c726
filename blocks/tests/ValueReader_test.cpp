// The value reader in a program whose value writer records its two outputs: no file
// holds up the cycle, and lines that arrive in pieces count once whole.
#include "blocks/tests/ProgramRun_helper.h"

#include "blocks/files/ValueReader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A first line of three cycles' reads that starts with two numbers and has no other
// separator before its line feed, then a short line.
const QByteArray longLine = "1\t2\t" + QByteArray(3 * ValueReader::lineLimit - 4, '3') + '\n';
const QByteArray shortLine = "4\t5\n";
// One cycle takes the long line's numbers, two more skip its rest, the fourth takes the
// short line; none reads more than the limit.
const QStringList rowsOfLongLine = {"1\t2", "0\t0", "0\t0", "4\t5", "0\t0"};

class ValueReaderRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        ASSERT_TRUE(run.loaded());
    }

    // Makes in.txt a FIFO, starts the program (so the reader holds the FIFO) and opens
    // the writing end.
    void startWithFifo()
    {
        ASSERT_EQ(::mkfifo(run.scratchPath(QStringLiteral("in.txt")).toLocal8Bit().constData(), 0600), 0);
        run.start();
        feed = ::open(run.scratchPath(QStringLiteral("in.txt")).toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(feed, 0) << "the reader holds the FIFO open";
    }

    void send(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(feed, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    // Bytes sent but not yet read.
    int unread() const
    {
        int count = -1;
        ::ioctl(feed, FIONREAD, &count);
        return count;
    }

    void closeFeed()
    {
        if (feed >= 0)
            ::close(feed);
        feed = -1;
    }

    void TearDown() override { closeFeed(); }

    ProgramRun run {QStringLiteral("reader.kdw")};
    int feed = -1;
};

TEST_F(ValueReaderRun, ALineLongerThanOneCycleReadsGivesItsFirstNumbersAndSkipsTheRest)
{
    run.writeInput({QString::fromLatin1(longLine.chopped(1)), QString::fromLatin1(shortLine.chopped(1))});
    run.run(5);
    run.stop();
    EXPECT_EQ(run.output(), rowsOfLongLine);
}

TEST_F(ValueReaderRun, OneCycleTakesNoMoreThanTheLimitFromAFileWithoutLineFeeds)
{
    startWithFifo();
    ASSERT_GE(::fcntl(feed, F_SETPIPE_SZ, int(4 * ValueReader::lineLimit)), int(4 * ValueReader::lineLimit));
    send(longLine.left(longLine.size() - 1));
    run.run(1);
    EXPECT_EQ(unread(), int(longLine.size() - 1 - ValueReader::lineLimit)) << "what one cycle took";
    send("\n" + shortLine);
    run.run(4);
    run.stop();
    EXPECT_EQ(run.output(), rowsOfLongLine);
}

TEST_F(ValueReaderRun, AFifoLineSentInPiecesCountsOnceWhole)
{
    startWithFifo();
    for (const char* piece : {"1\t2\n", "12", ".5\t7\n", "3\t4"}) {
        send(piece);
        run.run(1);
    }
    closeFeed();
    run.run(2);
    run.stop();
    // The last line has no line feed: it counts once its writer has closed.
    EXPECT_EQ(run.output(), (QStringList {"1\t2", "0\t0", "12.5\t7", "0\t0", "3\t4", "0\t0"}));
}

} // namespace
