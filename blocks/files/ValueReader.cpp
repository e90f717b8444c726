#include "blocks/files/ValueReader.h"

#include "blocks/common/SlotAccess.h"
#include "blocks/files/ValueLine.h"
#include "platform/FileOpening.h"
#include "programs/model/BlockKind.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unistd.h>

namespace {

constexpr unsigned short valueReaderMaintype = 53;

// One read that never waits (the file is opened non-blocking): the bytes read, 0 at the
// end of a regular file or of a FIFO whose writer has closed, -1 when a FIFO has nothing
// at the moment or the read failed.
qint64 readSome(QFile& file, char* data, qint64 size)
{
    qint64 got = 0;
    do {
        got = ::read(file.handle(), data, static_cast<size_t>(size));
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

ValueReader::ValueReader(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

ValueReader::~ValueReader()
{
    m_file.close();
}

NodeType ValueReader::nodeType()
{
    return describeBlockKind<ValueReader>([](NodeType& type) {
        type.setName(QObject::tr("ValueReader"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(valueReaderMaintype);
        type.addSubtype(QObject::tr("ValueReader"), QStringLiteral("valuereader.png"));
        type.addValueSlot(SlotAccess::numberedName(QObject::tr("1"), 1), SlotSpec::Output, SlotSpec::Right, 0.0f);
    });
}

void ValueReader::setParameters(QMap<QString, QString> parameters)
{
    setFileName(parameters.value(QStringLiteral("filename")));
}

QMap<QString, QString> ValueReader::parameters() const
{
    return {{QStringLiteral("filename"), fileName()}};
}

QString ValueReader::fileName() const
{
    const std::lock_guard locker(m_fileNameMutex);
    return m_name;
}

void ValueReader::setFileName(const QString& fileName)
{
    const std::lock_guard locker(m_fileNameMutex);
    m_name = fileName;
}

void ValueReader::start()
{
    const std::lock_guard valuesLocker(m_valuesMutex);
    m_pending.clear();
    m_skipping = false;
    // A missing file is not reported: the outputs then stay 0.
    FileOpening::openForReading(m_file, fileName(), FileOpening::Kinds::RegularOrFifo);
}

void ValueReader::stop()
{
    const std::lock_guard valuesLocker(m_valuesMutex);
    m_file.close();
    m_pending.clear();
    m_skipping = false;
}

bool ValueReader::readMore()
{
    // Our own reads, not QFile's: they tell a FIFO without data from one whose writer has
    // closed, and they are bounded, so that no file costs more than a long line.
    const qsizetype kept = m_pending.size();
    m_pending.resize(lineLimit);
    const qint64 got = readSome(m_file, m_pending.data() + kept, lineLimit - kept);
    m_pending.resize(kept + std::max<qsizetype>(got, 0));
    return got == 0;
}

bool ValueReader::skipRest()
{
    const qsizetype feed = m_pending.indexOf('\n');
    if (feed < 0) {
        m_pending.clear();
        return false;
    }
    m_pending.remove(0, feed + 1);
    m_skipping = false;
    return true;
}

bool ValueReader::takeLine(QByteArray& line)
{
    const bool ended = !m_pending.contains('\n') && readMore();
    if (m_skipping && !skipRest())
        return false;
    const qsizetype feed = m_pending.indexOf('\n');
    if (feed >= 0) {
        line = m_pending.left(feed + 1);
        m_pending.remove(0, feed + 1);
        return true;
    }
    if (m_pending.size() >= lineLimit) {
        line = ValueLine::uncutPart(m_pending);
        m_pending.clear();
        m_skipping = true;
        return true;
    }
    // A last line without a line feed counts once nothing more can come.
    if (!ended || m_pending.isEmpty())
        return false;
    line.swap(m_pending);
    m_pending.clear();
    return true;
}

void ValueReader::readInputs()
{
    const std::lock_guard locker(m_valuesMutex);
    m_values.fill(0.0, static_cast<int>(type()->rightSlotCount()));
    if (!m_file.isOpen())
        return;
    QByteArray line;
    if (takeLine(line))
        ValueLine::parse(line, m_values);
}

void ValueReader::writeOutputs()
{
    const std::lock_guard locker(m_valuesMutex);
    const int count = std::min(static_cast<int>(m_values.size()), static_cast<int>(type()->rightSlotCount()));
    for (int i = 0; i < count; ++i)
        SlotAccess::setValue(*this, i, static_cast<float>(m_values[i]));
}
