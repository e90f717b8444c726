/*
 * Reads one distance sensor per cycle and puts out its reading and the heading the sensor faces.
 * The sensor number comes from ChannelBlock under the key distance; readInputs caches both values
 * and writeOutputs puts them on the two right-hand slots.
 */
#include "robot/blocks/Distance.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/DistanceDialog.h"
#include "robot/link/ComCenter.h"

namespace {
constexpr unsigned short distanceMaintype = 19;
constexpr unsigned degreesPerSensor = 40;
// Here the plain picture is the empty one, and numbers are drawn unshifted at the bottom right, so
// sensor 3 shows 3.
const ChannelBlock::IconRule iconRule {"distance_empty.png", "distance.png", 0, 10, ChannelIcon::BottomRight};
} // namespace

Distance::Distance(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("distance"), iconRule)
{
}

NodeType Distance::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Distance"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(distanceMaintype);
        type.addSubtype(QObject::tr("Distance"), QStringLiteral("distance_empty.png"));
        type.addValueSlot(QObject::tr("Value [V]"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("Heading [deg]"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(distanceMaintype, &Distance::create);
    }
    return type;
}

StateNode* Distance::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Distance(owner, canvas, type.subtype(), id);
}

unsigned Distance::headingOf(unsigned sensor)
{
    // Headings are spaced 40 degrees apart, starting at 0: sensor 1 gives 0, sensor 4 gives 120,
    // and 0 (none) also gives 0.
    return sensor == 0 ? 0 : degreesPerSensor * (sensor - 1);
}

void Distance::readInputs()
{
    const unsigned n = channel();
    // Unlike the digital blocks, the link is asked with the sensor number as it is, not minus 1.
    value = n != 0 ? robotLink().distance(n) : 0.0f;
    heading = headingOf(n);
}

void Distance::writeOutputs()
{
    RobotSlots::output(*this, SlotSpec::Right, 0, value);
    RobotSlots::output(*this, SlotSpec::Right, 1, static_cast<float>(heading));
}

NodeDialog* Distance::createDialog(QWidget* parent)
{
    return new DistanceDialog(parent, this);
}
