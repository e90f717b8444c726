/*
 * Presents the robot's NorthStar pose as a program block. Each cycle, readInputs pulls one reading
 * set from robotLink into atomics and asks an open dialog to refresh. writeOutputs then makes the
 * stored pose relative to the user's origin, writes x, y, phi and the spot count to the four right
 * slots, and sends the sensor command. The origin comes from the GUI or from saved parameters.
 * commandLock guards m_command, which setCommandRoom changes while writeOutputs sends it.
 */
#include "robot/blocks/NStar.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/dialogs/DialogRefresh.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/NStarDialog.h"
#include "robot/formulas/NorthStarFrame.h"
#include "robot/link/ComCenter.h"

#include <cmath>
#include <mutex>

namespace {

// One constant serves as both the type's maintype and the key under which create is filed in the
// factory table, so the two cannot drift apart.
constexpr unsigned short nstarMaintype = 42;

// An origin off the number line would make every output NaN: it stays at 0.
double number(const QMap<QString, QString>& parameters, const char* key)
{
    // A missing key or text that is not a number leaves ok false, which also gives 0.
    bool ok = false;
    const double value = parameters.value(QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

NStar::NStar(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
    // The command carries room 0 until setCommandRoom picks another.
    m_command.room = 0;
}

NodeType NStar::nodeType()
{
    // The static type is filled only while needsBuild reports so, and the same pass registers
    // create in the factory table.
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("NorthStar"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(nstarMaintype);
        type.addSubtype(QObject::tr("NStar"), QStringLiteral("nstar.png"));
        // writeOutputs addresses these right-side slots by position (0 x, 1 y, 2 phi, 3 spots), so
        // their order here must stay.
        type.addValueSlot(QObject::tr("x"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("y"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("phi"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("spots"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(nstarMaintype, &NStar::create);
    }
    return type;
}

StateNode* NStar::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new NStar(owner, canvas, type.subtype(), id);
}

void NStar::setCommandRoom(int room)
{
    std::unique_lock<std::mutex> hold(commandLock);
    // Only the low byte survives: 300 becomes 44, and 200 becomes the signed byte -56.
    m_command.room = static_cast<std::int8_t>(static_cast<std::uint8_t>(room));
}

NorthStarCommand NStar::command() const
{
    std::unique_lock<std::mutex> hold(commandLock);
    return m_command;
}

void NStar::setOriginToCurrent()
{
    // Takes the raw pose stored by the last takeReadings or start, not the relative values that go
    // to the slots.
    setOrigin(x.load(), y.load(), phi.load());
}

void NStar::setOrigin(double ox, double oy, double ophi)
{
    originX.store(ox);
    originY.store(oy);
    originPhi.store(ophi);
}

void NStar::setParameters(QMap<QString, QString> parameters)
{
    setOrigin(number(parameters, "originX"), number(parameters, "originY"), number(parameters, "originPhi"));
}

QMap<QString, QString> NStar::parameters() const
{
    QMap<QString, QString> result;
    // Six significant digits are kept: an origin of 1234.5678 is saved as 1234.57, so a reload
    // shifts it slightly.
    result.insert(QStringLiteral("originX"), QString::number(originX.load(), 'g', 6));
    result.insert(QStringLiteral("originY"), QString::number(originY.load(), 'g', 6));
    result.insert(QStringLiteral("originPhi"), QString::number(originPhi.load(), 'g', 6));
    return result;
}

void NStar::takeReadings()
{
    // Fetches one reading set and copies each field into its atomic, for the dialog's getters and
    // for writeOutputs.
    const NorthStarReadings r = robotLink().northStarReadings();
    m_magnitude0.store(r.magSpot0);
    m_magnitude1.store(r.magSpot1);
    m_timestamp.store(r.timestamp);
    m_spots.store(r.numSpotsVisible);
    m_room.store(r.room);
    x.store(r.posX);
    y.store(r.posY);
    phi.store(r.theta);
}

void NStar::start()
{
    // Before the first cycle only x and y are refreshed; phi and the dialog readings keep their
    // previous values until readInputs runs.
    const NorthStarReadings r = robotLink().northStarReadings();
    x.store(r.posX);
    y.store(r.posY);
}

void NStar::readInputs()
{
    takeReadings();
    // Runs after the readings are stored, so the dialog shows this cycle's values.
    postDialogRefresh(*this);
}

void NStar::writeOutputs()
{
    // The slots receive NorthStarFrame::relative's result for the raw pose and the origin, never
    // the raw pose itself.
    const NorthStarFrame::Output out =
        NorthStarFrame::relative({x.load(), y.load(), phi.load()}, {originX.load(), originY.load(), originPhi.load()});
    RobotSlots::output(*this, SlotSpec::Right, 0, out.x);
    RobotSlots::output(*this, SlotSpec::Right, 1, out.y);
    RobotSlots::output(*this, SlotSpec::Right, 2, out.phi);
    RobotSlots::output(*this, SlotSpec::Right, 3, static_cast<float>(m_spots.load()));
    // The lock spans the send, so a concurrent setCommandRoom cannot change m_command while it is
    // passed on.
    std::unique_lock<std::mutex> hold(commandLock);
    robotLink().setNorthStarCommand(m_command);
}

NodeDialog* NStar::createDialog(QWidget* parent)
{
    return new NStarDialog(parent, this);
}
