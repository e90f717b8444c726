/*
 * Connects a game controller to a program through a controller index and five output descriptors,
 * both held in atomics that the GUI thread sets. readInputs caches the two force inputs, step
 * sends them as force feedback and polls, and writeOutputs reads each chosen axis, button or
 * slider. A failed poll makes step forget the controller and post an event that customEvent turns
 * into controllerLost.
 */
#include "robot/blocks/Joystick.h"

#include "platform/ThreadHandOver.h"
#include "programs/model/NodeFactory.h"
#include "robot/blocks/RobotSlots.h"
#include "robot/blocks/dialogs/JoystickDialog.h"
#include "robot/controllers/JoystickWin32.h"
#include "robot/formulas/AngleRules.h"

#include <QCoreApplication>

namespace {
constexpr unsigned short joystickMaintype = 9;
}

Joystick::Joystick(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType Joystick::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Joystick"));
        type.setFlags(NodeType::FunctionBlock | NodeType::EngineCycle);
        type.setMaintype(joystickMaintype);
        type.addSubtype(QObject::tr("Joystick"), QStringLiteral("joystick.png"));
        type.addValueSlot(QObject::tr("fx"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("fy"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        // The names are marked with QT_TRANSLATE_NOOP in the QObject context so tr(name) finds
        // their translations at run time; the five names match outputCount.
        for (const char* name :
             {QT_TRANSLATE_NOOP("QObject", "A"), QT_TRANSLATE_NOOP("QObject", "B"), QT_TRANSLATE_NOOP("QObject", "C"),
              QT_TRANSLATE_NOOP("QObject", "D"), QT_TRANSLATE_NOOP("QObject", "E")})
            type.addValueSlot(QObject::tr(name), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(joystickMaintype, &Joystick::create);
    }
    return type;
}

StateNode* Joystick::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Joystick(owner, canvas, type.subtype(), id);
}

QEvent::Type Joystick::lostEventType()
{
    // The event type is registered on the first call and then reused, so step's posted event and
    // customEvent's test compare against the same number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

Joystick::ControlDescriptor Joystick::descriptor(int output) const
{
    // Out-of-range outputs read as a default descriptor, axis 0, and setDescriptor ignores them.
    if (output < 0 || output >= outputCount)
        return {};
    return {kinds[output].load(), numbers[output].load()};
}

void Joystick::setDescriptor(int output, const ControlDescriptor& descriptor)
{
    if (output < 0 || output >= outputCount)
        return;
    kinds[output].store(descriptor.kind);
    numbers[output].store(descriptor.number);
}

void Joystick::setParameters(QMap<QString, QString> parameters)
{
    // Missing keys give toInt 0, so a map without joyNumber selects controller 0, and outputs
    // without t and n keys become axis 0.
    setController(parameters.value(QStringLiteral("joyNumber")).toInt());
    for (int k = 0; k < outputCount; ++k) {
        setDescriptor(k,
                      {parameters.value(QStringLiteral("t%1").arg(k)).toInt(),
                       parameters.value(QStringLiteral("n%1").arg(k)).toInt()});
    }
    // Emitted after every value is stored, so a listener reads a complete set.
    Q_EMIT parametersChanged();
}

QMap<QString, QString> Joystick::parameters() const
{
    QMap<QString, QString> result;
    result.insert(QStringLiteral("joyNumber"), QString::number(controller()));
    for (int k = 0; k < outputCount; ++k) {
        const ControlDescriptor d = descriptor(k);
        result.insert(QStringLiteral("t%1").arg(k), QString::number(d.kind));
        result.insert(QStringLiteral("n%1").arg(k), QString::number(d.number));
    }
    return result;
}

void Joystick::stop()
{
    if (joystickManager)
        joystickManager->stopForce(controller());
}

void Joystick::reset()
{
    fx = 0.0f;
    fy = 0.0f;
}

void Joystick::readInputs()
{
    fx = RobotSlots::input(*this, SlotSpec::Left, 0);
    fy = RobotSlots::input(*this, SlotSpec::Left, 1);
}

int Joystick::step()
{
    const int index = controller();
    // Index -1 means no controller; without one or without a manager, step does nothing and
    // returns 0.
    if (index < 0 || !joystickManager)
        return 0;
    joystickManager->setForce(index, AngleRules::truncated(fx), AngleRules::truncated(fy));
    if (!joystickManager->poll(index)) {
        // Storing -1 first makes the following writeOutputs put out nothing and later steps skip
        // the controller until the GUI sets one again.
        m_controller.store(-1);
        // The dialog is reset on the GUI thread, through the block that outlives it.
        postHandOver(this, new QEvent(lostEventType()));
    }
    return 0;
}

void Joystick::writeOutputs()
{
    const int index = controller();
    if (index < 0 || !joystickManager)
        return;
    for (int k = 0; k < outputCount; ++k) {
        const ControlDescriptor d = descriptor(k);
        // Kinds other than 0, 1 and 2 leave that slot unwritten; buttons give 1.0 or 0.0.
        if (d.kind == AxisKind)
            RobotSlots::output(*this, SlotSpec::Right, k, static_cast<float>(joystickManager->axis(index, d.number)));
        else if (d.kind == ButtonKind)
            RobotSlots::output(*this, SlotSpec::Right, k, joystickManager->button(index, d.number) ? 1.0f : 0.0f);
        else if (d.kind == SliderKind)
            RobotSlots::output(*this, SlotSpec::Right, k, static_cast<float>(joystickManager->slider(index, d.number)));
    }
}

void Joystick::customEvent(QEvent* event)
{
    // Every custom event first passes through receiveHandOver, the partner of step's postHandOver;
    // only the lost type becomes controllerLost, and others go on to StateNode.
    receiveHandOver(event);
    if (event->type() == lostEventType())
        Q_EMIT controllerLost();
    else
        StateNode::customEvent(event);
}

NodeDialog* Joystick::createDialog(QWidget* parent)
{
    return new JoystickDialog(parent, this);
}
