/*
 * A block with no inputs that puts out a stored vector every cycle. The constructor seeds
 * m_constant from the output slot's declared default (1, 0), so a new block and its output agree.
 * setParameters and parameters carry x, y and the display system to and from the workspace file.
 * Every read and write of m_constant goes through vector and setVector under m_vectorMutex, so the
 * dialog can edit while the cycle reads. writeOutputs copies the current constant to the output.
 */
#include "blocks/vectors/VectorConst.h"

#include "blocks/common/SlotAccess.h"
#include "programs/model/BlockKind.h"
#include "programs/model/Slot.h"
#include "programs/model/VectorSlot.h"

#include <mutex>

namespace {
constexpr unsigned short vectorConstMaintype = 22;
}

VectorConst::VectorConst(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
    // A new block starts with what its output holds: the slot's default (1, 0).
    Slot* output = slot(SlotSpec::Right, 0);
    // If the slot is missing or holds no vector, m_constant keeps its default-constructed value.
    if (VectorSlot* vectorOutput = output ? output->toVectorSlot() : nullptr)
        m_constant = vectorOutput->value();
}

NodeType VectorConst::nodeType()
{
    return describeBlockKind<VectorConst>([](NodeType& type) {
        type.setName(QObject::tr("Vector"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(vectorConstMaintype);
        type.addSubtype(QObject::tr("Vectorconstant", "Vectorkonstante"), QStringLiteral("vectorconst.png"));
        type.addVectorSlot(QObject::tr("O%1", "Output channel").arg(1), SlotSpec::Output, SlotSpec::Right,
                           Vector(1.0f, 0.0f, 0));
    });
}

void VectorConst::setParameters(QMap<QString, QString> parameters)
{
    // A missing or non-numeric x or y reads as 0 through QString::toFloat, and a missing system
    // reads as 0, which is cartesian.
    setVector(
        Vector(parameters.value(QStringLiteral("x")).toFloat(), parameters.value(QStringLiteral("y")).toFloat(), 0));
    setSystem(parameters.value(QStringLiteral("system")).toInt());
    writeIfRunning();
}

QMap<QString, QString> VectorConst::parameters() const
{
    const Vector current = vector();
    // Six significant digits, so 0.1234567 is saved as "0.123457" and comes back from the file
    // that way.
    return {{QStringLiteral("x"), QString::number(current.x(), 'g', 6)},
            {QStringLiteral("y"), QString::number(current.y(), 'g', 6)},
            {QStringLiteral("system"), QString::number(system())}};
}

Vector VectorConst::vector() const
{
    const std::lock_guard locker(m_vectorMutex);
    return m_constant;
}

void VectorConst::setVector(const Vector& value)
{
    const std::lock_guard locker(m_vectorMutex);
    m_constant = value;
}

void VectorConst::writeOutputs()
{
    SlotAccess::setVector(*this, 0, vector());
}
