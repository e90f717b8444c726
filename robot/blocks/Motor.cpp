/*
 * Drives one drive motor through the robot link, where motor n is index n - 1. The motor number is
 * ChannelBlock's channel under the key motor; the three speed-controller gains are atomics that
 * the dialog sets and that parameters saves with six significant digits. readInputs caches the
 * four inputs and the motor's velocity, current and negated position. writeOutputs, while a motor
 * is chosen, applies the brake or sends velocity and gains, passes on the reset flag, and then
 * puts out the cached readings.
 */
#include "robot/blocks/Motor.h"

#include "kelmariscom/KelmarisCom.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/MotorDialog.h"
#include "robot/formulas/AngleRules.h"
#include "robot/link/ComCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr unsigned short motorMaintype = 14;
const ChannelBlock::IconRule iconRule {"motor.png", "motor_empty.png", 0, 10, ChannelIcon::RightCentre};

void readGain(const QMap<QString, QString>& parameters, int gain, Motor& motor, void (Motor::*set)(float))
{
    // gain picks kp, ki or kd by index 0 to 2, and callers here pass only those three indices.
    static const char* const keys[3] = {"kp", "ki", "kd"};
    bool ok = false;
    const float value = parameters.value(QLatin1String(keys[gain])).toFloat(&ok);
    // Every finite gain of at least 0, also one above the dialog's sliders; NaN, the
    // infinities and negative gains keep the gain as it was.
    if (ok && std::isfinite(value) && value >= 0.0f)
        (motor.*set)(value);
}

} // namespace

Motor::Motor(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : ChannelBlock(owner, canvas, id, nodeType().withSubtype(subtype), QStringLiteral("motor"), iconRule)
{
}

NodeType Motor::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Motor"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(motorMaintype);
        type.addSubtype(QObject::tr("Motor"), QStringLiteral("motor.png"));
        //: Sollgeschwindigkeit
        type.addValueSlot(QObject::tr("set velocity [rpm]"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        //: Priorität
        type.addValueSlot(QObject::tr("priority"), SlotSpec::Input, SlotSpec::Left, 1.0f);
        type.addValueSlot(QObject::tr("reset position"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("Brake"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        //: Istgeschwindigkeit
        type.addValueSlot(QObject::tr("actual velocity [rpm]"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("actual position"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("motor current"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(motorMaintype, &Motor::create);
    }
    return type;
}

StateNode* Motor::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Motor(owner, canvas, type.subtype(), id);
}

void Motor::setParameters(QMap<QString, QString> parameters)
{
    ChannelBlock::setParameters(parameters);
    // With no motor chosen, the gains in the map are ignored and keep their values; parameters
    // likewise writes only the motor key in that case.
    if (motor() == 0)
        return;
    readGain(parameters, 0, *this, &Motor::setKp);
    readGain(parameters, 1, *this, &Motor::setKi);
    readGain(parameters, 2, *this, &Motor::setKd);
}

QMap<QString, QString> Motor::parameters() const
{
    QMap<QString, QString> result = ChannelBlock::parameters();
    if (motor() == 0)
        return result;
    result.insert(QStringLiteral("kp"), QString::number(kp(), 'g', 6));
    result.insert(QStringLiteral("ki"), QString::number(ki(), 'g', 6));
    result.insert(QStringLiteral("kd"), QString::number(kd(), 'g', 6));
    // The brake state saved here is the one that input 3 set in the latest readInputs.
    result.insert(QStringLiteral("brake"), brake.load() ? QStringLiteral("1") : QStringLiteral("0"));
    return result;
}

void Motor::readInputs()
{
    const unsigned n = motor();
    // Without a motor only the readings are zeroed; set velocity, priority, reset flag, brake and
    // position keep their last values.
    if (n == 0) {
        actualVelocity = 0;
        motorCurrent = 0;
        return;
    }
    setVelocity = AngleRules::truncated(RobotSlots::input(*this, SlotSpec::Left, 0));
    priority = AngleRules::truncated(RobotSlots::input(*this, SlotSpec::Left, 1));
    resetPosition = RobotSlots::isTrue(*this, SlotSpec::Left, 2);
    brake.store(RobotSlots::isTrue(*this, SlotSpec::Left, 3));
    KelmarisCom& link = robotLink();
    actualVelocity = AngleRules::truncated(link.actualVelocity(n - 1));
    // The current comes from the link's ADC channel named S, the motor index and _AD0, so motor 1
    // reads S0_AD0.
    motorCurrent = link.adc("S" + std::to_string(n - 1) + "_AD0");
    // Negated in 64 bits: the counter's lowest value has no 32-bit negation and saturates.
    const std::int64_t negated = -static_cast<std::int64_t>(link.position(n - 1));
    // A counter of 500 puts out -500; the clamp matters only at the counter's lowest value.
    position = static_cast<std::int32_t>(std::clamp<std::int64_t>(negated, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
}

void Motor::writeOutputs()
{
    const unsigned n = motor();
    if (n != 0) {
        KelmarisCom& link = robotLink();
        const unsigned index = n - 1;
        // The brake is only ever sent as on here; while it is set, no velocity or gains go out in
        // that cycle.
        if (brake.load()) {
            link.setBrake(index, true);
        } else {
            link.addVelocity(index, static_cast<float>(setVelocity), static_cast<float>(priority));
            link.setKp(index, kp());
            link.setKi(index, ki());
            link.setKd(index, kd());
        }
        // The reset flag is sent in every cycle in which a motor is chosen, whether or not it is
        // braking.
        link.resetPosition(index, resetPosition);
    }
    // The outputs are written even without a motor, and then show 0 velocity, 0 current and the
    // last position.
    RobotSlots::output(*this, SlotSpec::Right, 0, static_cast<float>(actualVelocity));
    RobotSlots::output(*this, SlotSpec::Right, 1, static_cast<float>(position));
    RobotSlots::output(*this, SlotSpec::Right, 2, static_cast<float>(motorCurrent));
}

NodeDialog* Motor::createDialog(QWidget* parent)
{
    return new MotorDialog(parent, this);
}
