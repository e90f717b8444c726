/*
 * Writes the values on its left-hand inputs as one line per cycle to a regular file or FIFO that
 * is opened at start. readInputs copies the inputs into m_values, and writeOutputs formats that
 * copy with ValueLine and writes it while the file is open. Start, stop and both cycle steps hold
 * m_valuesMutex, so the file is never closed or opened in the middle of a write. The file name
 * sits behind its own mutex and is read only when start opens the file.
 */
#include "blocks/files/ValueWriter.h"

#include "blocks/common/SlotAccess.h"
#include "blocks/files/ValueLine.h"
#include "platform/FileOpening.h"
#include "programs/model/BlockKind.h"

#include <mutex>

namespace {
constexpr unsigned short valueWriterMaintype = 52;
}

ValueWriter::ValueWriter(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

ValueWriter::~ValueWriter()
{
    m_file.close();
}

NodeType ValueWriter::nodeType()
{
    return describeBlockKind<ValueWriter>([](NodeType& type) {
        type.setName(QObject::tr("ValueWriter"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(valueWriterMaintype);
        type.addSubtype(QObject::tr("ValueWriter"), QStringLiteral("valuewriter.png"));
        type.addValueSlot(SlotAccess::numberedName(QObject::tr("1"), 1), SlotSpec::Input, SlotSpec::Left, 0.0f);
    });
}

void ValueWriter::setParameters(QMap<QString, QString> parameters)
{
    setFileName(parameters.value(QStringLiteral("filename")));
}

QMap<QString, QString> ValueWriter::parameters() const
{
    return {{QStringLiteral("filename"), fileName()}};
}

QString ValueWriter::fileName() const
{
    const std::lock_guard locker(m_fileNameMutex);
    return m_name;
}

void ValueWriter::setFileName(const QString& fileName)
{
    const std::lock_guard locker(m_fileNameMutex);
    m_name = fileName;
}

void ValueWriter::start()
{
    // fileName() takes only the name mutex inside this lock, so here the two locks are always
    // taken in the same order.
    const std::lock_guard valuesLocker(m_valuesMutex);
    // A file that cannot be opened is not reported: every line is then dropped.
    FileOpening::openForWriting(m_file, fileName(), FileOpening::Kinds::RegularOrFifo);
}

void ValueWriter::stop()
{
    const std::lock_guard valuesLocker(m_valuesMutex);
    m_file.close();
}

void ValueWriter::readInputs()
{
    const std::lock_guard locker(m_valuesMutex);
    // The vector is resized every cycle and then fully overwritten. A change of the input count
    // therefore shows in the next line, and no value survives from an earlier cycle.
    m_values.resize(static_cast<int>(type()->leftSlotCount()));
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i] = SlotAccess::value(*this, i);
}

void ValueWriter::writeOutputs()
{
    const std::lock_guard locker(m_valuesMutex);
    // One line is written every cycle, even when the inputs have not changed since the last one.
    if (m_file.isOpen())
        m_file.write(ValueLine::format(m_values));
}
