// The request to the system's real-time service, against a stand-in service on a private
// message bus: what is asked for, the limit lowered first, and a refusal with its reason; and
// what the cycle thread of a process without scheduling rights says when it meets them.
#include "platform/RealtimeKit.h"
#include "platform/RealtimeScheduling.h"
#include "platform/tests/scheduling_helper.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Publishes the real service's maximum priority and real-time limit, records each request
// and grants it, or refuses as the real one does when asked beyond its rules.
class StandInService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(int MaxRealtimePriority READ maxRealtimePriority)
    Q_PROPERTY(qlonglong RTTimeUSecMax READ realtimeTimeMax)

public:
    int maxRealtimePriority() const { return 20; }
    qlonglong realtimeTimeMax() const { return 200000; }

    std::atomic<quint64> thread {0};
    std::atomic<quint32> priority {0};
    bool refuse = false;

public Q_SLOTS:
    void MakeThreadRealtime(quint64 requestedThread, quint32 requestedPriority)
    {
        thread = requestedThread;
        priority = requestedPriority;
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Operation not permitted"));
    }
};

// A message bus of the test's own, ended with the test.
class PrivateBus
{
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_daemon.start(daemon,
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QElapsedTimer waited;
        waited.start();
        while (!m_address.contains(QLatin1Char('\n')) && waited.elapsed() < 10000
               && m_daemon.state() != QProcess::NotRunning) {
            m_daemon.waitForReadyRead(100);
            m_address += QString::fromLatin1(m_daemon.readAllStandardOutput());
        }
        m_address = m_address.trimmed();
    }
    ~PrivateBus() { end(); }
    // Ended before a death test's process leaves, whose pipe to the test the daemon inherited.
    void end()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

struct Request
{
    bool granted = false;
    QString reason;
};

// Runs the request on a thread of its own, as the engine does, while this thread serves the
// stand-in.
void askFromAThread(const std::function<void()>& request)
{
    std::atomic<bool> done {false};
    std::thread asker([&] {
        request();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asker.join();
}

Request askFromAThread(const QDBusConnection& client, qint64* threadId)
{
    Request request;
    askFromAThread([&] {
        *threadId = gettid();
        request.granted = RealtimeKit::makeThreadRealtime(client, *threadId, 80, &request.reason);
    });
    return request;
}

QStringList warningsSeen;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warningsSeen.append(text);
}

} // namespace

// An application object, which D-Bus connections need, a private bus, and the process's
// real-time limit put back afterwards (a test process as root may raise it again).
class RealtimeKitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        getrlimit(RLIMIT_RTTIME, &m_realtimeTime);
        if (m_bus.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a private bus";
    }
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(m_bus.address(), name); }
    QString busAddress() const { return m_bus.address(); }
    void endBus() { m_bus.end(); }
    void TearDown() override
    {
        for (const char* name : {"serving", "asking"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        setrlimit(RLIMIT_RTTIME, &m_realtimeTime);
    }

private:
    int m_argc = 1;
    char m_name[23] = "drasvel_platform_tests";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application {m_argc, m_argv};
    PrivateBus m_bus;
    rlimit m_realtimeTime {};
};

TEST_F(RealtimeKitTest, asksForTheThreadWithinTheServicesLimits)
{
    StandInService service;
    QDBusConnection serving = connect(QStringLiteral("serving"));
    QDBusConnection client = connect(QStringLiteral("asking"));
    ASSERT_TRUE(serving.isConnected());
    ASSERT_TRUE(serving.registerService(QStringLiteral("org.freedesktop.RealtimeKit1")));
    ASSERT_TRUE(serving.registerObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), &service,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    qint64 threadId = 0;
    const Request granted = askFromAThread(client, &threadId);
    EXPECT_TRUE(granted.granted) << granted.reason.toStdString();
    EXPECT_EQ(service.thread.load(), quint64(threadId));
    EXPECT_EQ(service.priority.load(), 20u); // 80 asked for, lowered to the service's maximum
    rlimit after {};
    getrlimit(RLIMIT_RTTIME, &after);
    EXPECT_EQ(after.rlim_cur, rlim_t(200000));
    EXPECT_EQ(after.rlim_max, rlim_t(200000));

    service.refuse = true;
    const Request refused = askFromAThread(client, &threadId);
    EXPECT_FALSE(refused.granted);
    EXPECT_EQ(refused.reason, QStringLiteral("Operation not permitted"));
    serving.unregisterObject(QStringLiteral("/org/freedesktop/RealtimeKit1"));
}

TEST_F(RealtimeKitTest, noServiceIsARefusalWithItsReason)
{
    QString reason;
    EXPECT_FALSE(RealtimeKit::makeThreadRealtime(connect(QStringLiteral("asking")), gettid(), 80, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

namespace {

enum class Service { Absent, Refusing, Granting };

struct Meeting
{
    const char* what;
    Service service;
    bool granted;
    QString warning; // a part of the one warning; empty: no warning at all
};

} // namespace

// The cycle thread in a process that may not choose its scheduling, as drasvel is for an
// ordinary user: the process priority was refused first, at the start, and that is not what
// the user is told. Real-time scheduling refused by the system and not granted by the
// service is said once, in one line, with both answers; granted by the service, nothing is
// said. Each case in a process of its own, which takes the private bus for the system bus.
TEST_F(RealtimeKitTest, theCycleSaysOnceThatItRunsWithoutRealTimeSchedulingAndWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString systemAnswer = QString::fromLocal8Bit(std::strerror(EPERM));
    const Meeting meetings[] = {
        {"no rtkit", Service::Absent, false,
         "the system refused it (" + systemAnswer + ") and rtkit did not grant it (no rtkit on the bus)"},
        {"rtkit refuses", Service::Refusing, false, "and rtkit did not grant it (Operation not permitted)"},
        {"rtkit grants", Service::Granting, true, QString()},
    };
    for (const Meeting& m : meetings) {
        const auto meet = [&] {
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", busAddress().toLocal8Bit());
            StandInService service;
            service.refuse = m.service == Service::Refusing;
            QDBusConnection serving = connect(QStringLiteral("serving"));
            if (m.service != Service::Absent) {
                serving.registerService(QStringLiteral("org.freedesktop.RealtimeKit1"));
                serving.registerObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), &service,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
            }
            qInstallMessageHandler(recordWarning);
            dropSchedulingRights();
            RealtimeScheduling::raiseProcessPriority();
            bool cycle = false;
            bool again = false;
            askFromAThread([&] {
                cycle = RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::cyclePriority);
                again = RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::imagePriority);
            });
            qInstallMessageHandler(nullptr);
            for (const QString& warning : warningsSeen)
                std::fprintf(stderr, "warned: %s\n", qPrintable(warning));
            const bool said = m.warning.isEmpty() ? warningsSeen.isEmpty()
                                                  : warningsSeen.size() == 1 && warningsSeen.first().contains(m.warning)
                    && warningsSeen.first().contains(QStringLiteral("without real-time scheduling"))
                    && warningsSeen.first().contains(QStringLiteral("README.md"))
                    && !warningsSeen.first().contains(QLatin1Char('\n'));
            std::fflush(stderr);
            endBus();
            std::_Exit(cycle == m.granted && again == m.granted && said ? 0 : 1);
        };
        EXPECT_EXIT(meet(), testing::ExitedWithCode(0), "") << m.what;
    }
}

#include "RealtimeKit_test.moc"
