#pragma once

// Names that a reader of workspace or settings files must refuse at once, without waiting
// and without reading them: a FIFO that no one writes to, an endless device, a folder, and
// a regular file over the size limit (sparse, so it costs no disk space); and names that a
// save must not replace. Shared with the tests of the shell and of kdwrun.

#include "platform/FileOpening.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace specialfiles {

struct Case
{
    const char* what;
    QString path;
    // How the refusal reads, after the file's name.
    QString reason;
};

inline QString makeFifo(const QString& path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    return path;
}

inline QString makeOversized(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(FileOpening::documentSizeLimit + 1));
    return path;
}

// A device that a save must not replace: a null device of the test's own where the test
// may make one (as root, where a save could replace the system's own), else /dev/null.
inline QString makeNullDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
        ? path
        : QStringLiteral("/dev/null");
}

// What stands at `path`, for telling that nothing was put in its place: the name's own
// kind and inode, the link's target, and what the name leads to.
inline QString identity(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat own
    { };
    struct stat led
    { };
    if (::lstat(name.constData(), &own) != 0)
        return QStringLiteral("nothing");
    const bool leads = ::stat(name.constData(), &led) == 0;
    return QStringLiteral("mode %1 inode %2 link %3 leads to mode %4 inode %5 device %6")
        .arg(own.st_mode)
        .arg(own.st_ino)
        .arg(QFile::symLinkTarget(path))
        .arg(leads ? led.st_mode : 0)
        .arg(leads ? led.st_ino : 0)
        .arg(leads ? led.st_rdev : 0);
}

// Every special name, made in `folder` under names ending in `suffix`.
inline QList<Case> make(const QTemporaryDir& folder, const QString& suffix)
{
    const QString notRegular = QStringLiteral("Not a regular file");
    const QString tooLarge = QStringLiteral("Larger than 16 MiB");
    const QString directory = folder.filePath(QStringLiteral("folder") + suffix);
    EXPECT_TRUE(QDir().mkpath(directory));
    return {
        {"FIFO", makeFifo(folder.filePath(QStringLiteral("fifo") + suffix)), notRegular},
        {"endless device", QStringLiteral("/dev/zero"), notRegular},
        {"folder", directory, notRegular},
        {"over the size limit", makeOversized(folder.filePath(QStringLiteral("huge") + suffix)), tooLarge},
    };
}

// Names that a save must refuse to replace, made in `folder` under names ending in
// `suffix`: a FIFO, a null device and a folder, each also through a link.
inline QList<Case> makeUnreplaceable(const QTemporaryDir& folder, const QString& suffix)
{
    const QString notRegular = QStringLiteral("Not a regular file");
    const QString fifo = makeFifo(folder.filePath(QStringLiteral("fifo") + suffix));
    const QString device = makeNullDevice(folder.filePath(QStringLiteral("null") + suffix));
    const QString directory = folder.filePath(QStringLiteral("folder") + suffix);
    EXPECT_TRUE(QDir().mkpath(directory));
    const auto link = [&folder, &suffix](const QString& target, const QString& name) {
        const QString path = folder.filePath(name + suffix);
        EXPECT_TRUE(QFile::link(target, path)) << path.toStdString();
        return path;
    };
    return {
        {"FIFO", fifo, notRegular},
        {"link to a FIFO", link(fifo, QStringLiteral("to-fifo")), notRegular},
        {"null device", device, notRegular},
        {"link to a null device", link(device, QStringLiteral("to-null")), notRegular},
        {"folder", directory, notRegular},
        {"link to a folder", link(directory, QStringLiteral("to-folder")), notRegular},
    };
}

// Frees a reader that hangs in the open of a FIFO: after a generous wait it opens the
// FIFOs' writing ends, again and again, until it is destroyed. A reader freed so has
// waited, which fails the test: a fault shows as a failure, not as a test that never ends.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(QStringList fifos) : m_fifos(std::move(fifos)), m_thread([this] { watch(); }) { }
    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
        EXPECT_FALSE(m_freed.load()) << "a reader waited in the open of a FIFO";
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; }))
            return;
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; })) {
            for (const QString& fifo : m_fifos) {
                const int end = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (end >= 0) {
                    m_freed = true;
                    ::close(end);
                }
            }
        }
    }

    QStringList m_fifos;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_freed {false};
    std::thread m_thread;
};

inline QStringList fifosOf(const QList<Case>& cases)
{
    QStringList fifos;
    for (const Case& c : cases) {
        struct stat status
        { };
        if (::stat(QFile::encodeName(c.path).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
            fifos << c.path;
    }
    return fifos;
}

} // namespace specialfiles
