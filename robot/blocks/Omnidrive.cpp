/*
 * Turns a wanted robot velocity into three motor set speeds, and three measured motor speeds back
 * into a robot velocity, both through OmniKinematics. readInputs fills wanted from the left slots
 * and measured from the top slots. step computes both directions, and writeOutputs puts the set
 * speeds on the right and the resulting motion on the bottom. reset zeros all four stored values.
 */
#include "robot/blocks/Omnidrive.h"

#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/formulas/AngleRules.h"

namespace {
// Used both as the type's maintype and as the factory key.
constexpr unsigned short omnidriveMaintype = 18;
}

Omnidrive::Omnidrive(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Omnidrive::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        //: Omniantrieb
        type.setName(QObject::tr("Omnidrive"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(omnidriveMaintype);
        //: Omniantrieb
        type.addSubtype(QObject::tr("Omnidrive"), QStringLiteral("omnidrive.png"));
        // QT_TRANSLATE_NOOP only marks these texts for extraction under the QObject context;
        // QObject::tr translates them when the slots are added. Each array's order becomes its
        // side's slot indices 0 to 2, and readInputs and writeOutputs rely on those positions.
        const char* left[] = {QT_TRANSLATE_NOOP("QObject", "vx set [mm/s]"),
                              QT_TRANSLATE_NOOP("QObject", "vy set [mm/s]"),
                              QT_TRANSLATE_NOOP("QObject", "omega set [deg/s]")};
        const char* right[] = {QT_TRANSLATE_NOOP("QObject", "v1 set [rpm]"),
                               QT_TRANSLATE_NOOP("QObject", "v2 set [rpm]"),
                               QT_TRANSLATE_NOOP("QObject", "v3 set [rpm]")};
        const char* top[] = {QT_TRANSLATE_NOOP("QObject", "v1 [rpm]"), QT_TRANSLATE_NOOP("QObject", "v2 [rpm]"),
                             QT_TRANSLATE_NOOP("QObject", "v3 [rpm]")};
        const char* bottom[] = {QT_TRANSLATE_NOOP("QObject", "vx [mm/s]"), QT_TRANSLATE_NOOP("QObject", "vy [mm/s]"),
                                QT_TRANSLATE_NOOP("QObject", "omega [deg/s]")};
        // Left and top are inputs, right and bottom are outputs, so each direction of the
        // kinematics has its own pair of sides.
        for (const char* name : left)
            type.addValueSlot(QObject::tr(name), SlotSpec::Input, SlotSpec::Left, 0.0f);
        for (const char* name : right)
            type.addValueSlot(QObject::tr(name), SlotSpec::Output, SlotSpec::Right, 0.0f);
        for (const char* name : top)
            type.addValueSlot(QObject::tr(name), SlotSpec::Input, SlotSpec::Top, 0.0f);
        for (const char* name : bottom)
            type.addValueSlot(QObject::tr(name), SlotSpec::Output, SlotSpec::Bottom, 0.0f);
        nodeFactories().insert(omnidriveMaintype, &Omnidrive::create);
    }
    return type;
}

StateNode* Omnidrive::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Omnidrive(owner, canvas, type.subtype(), id);
}

void Omnidrive::reset()
{
    // All four return to zero, so nothing from a previous run carries into the next step.
    wanted = {};
    setSpeeds = {};
    measured = {};
    motion = {};
}

void Omnidrive::readInputs()
{
    wanted.vx = RobotSlots::input(*this, SlotSpec::Left, 0);
    wanted.vy = RobotSlots::input(*this, SlotSpec::Left, 1);
    wanted.omega = RobotSlots::input(*this, SlotSpec::Left, 2);
    measured.m1 = RobotSlots::input(*this, SlotSpec::Top, 0);
    measured.m2 = RobotSlots::input(*this, SlotSpec::Top, 1);
    measured.m3 = RobotSlots::input(*this, SlotSpec::Top, 2);
}

int Omnidrive::step()
{
    // The two directions are independent: the set speeds depend only on wanted, and the motion
    // depends only on measured.
    setSpeeds = OmniKinematics::motorSpeeds(wanted);
    motion = OmniKinematics::robotMotion(measured);
    return 0;
}

void Omnidrive::writeOutputs()
{
    RobotSlots::output(*this, SlotSpec::Right, 0, setSpeeds.m1);
    RobotSlots::output(*this, SlotSpec::Right, 1, setSpeeds.m2);
    RobotSlots::output(*this, SlotSpec::Right, 2, setSpeeds.m3);
    RobotSlots::output(*this, SlotSpec::Bottom, 0, motion.vx);
    RobotSlots::output(*this, SlotSpec::Bottom, 1, motion.vy);
    // Only omega goes through reducedOmega; vx and vy are written as computed.
    RobotSlots::output(*this, SlotSpec::Bottom, 2, AngleRules::reducedOmega(motion.omega));
}
