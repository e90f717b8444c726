#include "platform/RealtimeKit.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <algorithm>
#include <sys/resource.h>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString objectPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
// The service's own defaults, for a version that does not publish its limits.
constexpr qlonglong defaultRealtimeTimeUs = 200000;

QDBusMessage ask(const QDBusConnection& bus, const QString& interface, const QString& method,
                 const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, RealtimeKit::answerMs);
}

// The service's answer in words: the bus's own text would only say that no .service file
// provides the name.
QString refusal(const QDBusMessage& answer)
{
    const QString name = answer.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return QCoreApplication::translate("RealtimeKit", "no rtkit on the bus");
    return answer.errorMessage();
}

// A property of the service; invalid when it cannot be read.
QVariant property(const QDBusConnection& bus, const QString& name, QString* reason)
{
    const QDBusMessage answer =
        ask(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {serviceName, name});
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        *reason = refusal(answer);
        return QVariant();
    }
    return answer.arguments().constFirst().value<QDBusVariant>().variant();
}

// Lowers, never raises, the process's limit on real-time CPU time without a pause.
void limitRealtimeTime(qlonglong microseconds)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return;
    const rlim_t wanted = static_cast<rlim_t>(microseconds);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= wanted && limit.rlim_cur <= wanted)
        return;
    limit.rlim_cur = limit.rlim_max = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(limit.rlim_max, wanted);
    setrlimit(RLIMIT_RTTIME, &limit);
}

} // namespace

bool RealtimeKit::makeThreadRealtime(const QDBusConnection& bus, qint64 threadId, int priority, QString* reason)
{
    if (!bus.isConnected()) {
        //: %1: why the connection failed
        *reason = QCoreApplication::translate("RealtimeKit", "no connection to the message bus: %1")
                      .arg(bus.lastError().message());
        return false;
    }
    bool known = false;
    const int maximum = property(bus, QStringLiteral("MaxRealtimePriority"), reason).toInt(&known);
    if (!known)
        return false;
    if (maximum < 1) {
        *reason = QCoreApplication::translate("RealtimeKit", "rtkit grants no real-time priority");
        return false;
    }
    QString ignored;
    const qlonglong realtimeTime = property(bus, QStringLiteral("RTTimeUSecMax"), &ignored).toLongLong(&known);
    limitRealtimeTime(known && realtimeTime > 0 ? realtimeTime : defaultRealtimeTimeUs);
    const QDBusMessage answer =
        ask(bus, serviceName, QStringLiteral("MakeThreadRealtime"),
            {QVariant::fromValue(quint64(threadId)), QVariant::fromValue(quint32(qBound(1, priority, maximum)))});
    if (answer.type() == QDBusMessage::ReplyMessage)
        return true;
    *reason = refusal(answer);
    return false;
}

bool RealtimeKit::makeThreadRealtime(qint64 threadId, int priority, QString* reason)
{
    // D-Bus connections belong to an application; programs that have none keep to the refusal.
    if (!QCoreApplication::instance()) {
        *reason = QStringLiteral("no application object");
        return false;
    }
    return makeThreadRealtime(QDBusConnection::systemBus(), threadId, priority, reason);
}
