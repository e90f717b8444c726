#include "programs/tests/program_helper.h"

#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/StateBaseStopEvent.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/ValueSlot.h"

#include <QEvent>

void EventJournal::add(const QString& entry)
{
    // Every access takes the mutex, because entries may be added from other threads while the test
    // reads them.
    std::lock_guard lock(mutex);
    log.append(entry);
    // Each add wakes all waiters, which recount the entry they wait for.
    changed.notify_all();
}

QStringList EventJournal::entries() const
{
    std::lock_guard lock(mutex);
    return log;
}

void EventJournal::clear()
{
    std::lock_guard lock(mutex);
    log.clear();
}

bool EventJournal::waitFor(const QString& entry, int n, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex);
    // The predicate counts all matching entries, including those added before the call.
    // waitFor("stop:a", 2, limit) returns true once two such entries exist, and false if the limit
    // passes first.
    return changed.wait_for(lock, limit, [&] { return log.count(entry) >= n; });
}

int EventJournal::count(const QString& entry) const
{
    std::lock_guard lock(mutex);
    return int(log.count(entry));
}

EventJournal& journal()
{
    // One journal serves the whole test process, built on first use.
    static EventJournal instance;
    return instance;
}

RecordingBlock::RecordingBlock(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : RecordingBlock(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

RecordingBlock::RecordingBlock(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : StateNode(owner, canvas, id, type)
{
}

NodeType RecordingBlock::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QStringLiteral("Recorder"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(kind);
        type.addSubtype(QStringLiteral("Recorder"), QString());
        type.addSubtype(QStringLiteral("Other recorder"), QString());
        type.addValueSlot(QStringLiteral("I1"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QStringLiteral("I2"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QStringLiteral("O"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(kind, &RecordingBlock::create);
    }
    return type;
}

StateNode* RecordingBlock::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new RecordingBlock(owner, canvas, type.subtype(), id);
}

void RecordingBlock::note(const char* call)
{
    // Unlabelled blocks keep their counters but add nothing to the journal.
    if (!label.isEmpty())
        journal().add(QLatin1String(call) + QLatin1Char(':') + label);
}

void RecordingBlock::start()
{
    // Clearing the flag makes the next stop after this start count as a first stop.
    stopped = false;
    ++starts;
    note("start");
}

void RecordingBlock::stop()
{
    if (inStep)
        ++stopsDuringStep;
    // exchange both marks the block stopped and reports whether it already was, so a second stop
    // without a start in between counts as repeated.
    if (stopped.exchange(true))
        ++repeatedStops;
    ++stops;
    note("stop");
}

void RecordingBlock::reset()
{
    ++resets;
}

void RecordingBlock::readInputs()
{
    ++reads;
    // Only the first left slot is read; if it is not a value slot, the previous inputValue is
    // kept.
    if (ValueSlot* input = slot(SlotSpec::Left, 0)->toValueSlot())
        inputValue = input->value();
    note("read");
}

void RecordingBlock::writeOutputs()
{
    ++writes;
    if (ValueSlot* output = slot(SlotSpec::Right, 0)->toValueSlot())
        output->setValue(inputValue + 1.0f);
    note("write");
}

int RecordingBlock::step()
{
    inStep = true;
    // The step number is taken before the hook runs, and inStep stays true during the hook, so a
    // stop called from the hook counts in stopsDuringStep.
    const int number = ++steps;
    note("step");
    if (stepHook)
        stepHook(*this);
    inStep = false;
    // An exitAtStep of 0 disables the early exit. Otherwise, with exitAtStep 3, the third call
    // returns exitCode and every other call returns stepResult.
    if (exitAtStep != 0 && number == exitAtStep)
        return exitCode;
    return stepResult;
}

ImageRecordingBlock::ImageRecordingBlock(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : RecordingBlock(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType ImageRecordingBlock::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QStringLiteral("Image recorder"));
        // Unlike the plain recorder, this type uses the ImageCycle flag, with one input and one
        // output.
        type.setFlags(NodeType::ImageCycle);
        type.setMaintype(kind);
        type.addSubtype(QStringLiteral("Image recorder"), QString());
        type.addValueSlot(QStringLiteral("I1"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QStringLiteral("O"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(kind, &ImageRecordingBlock::create);
    }
    return type;
}

StateNode* ImageRecordingBlock::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new ImageRecordingBlock(owner, canvas, type.subtype(), id);
}

OrGateStandIn::OrGateStandIn(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : RecordingBlock(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

NodeType OrGateStandIn::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QStringLiteral("Logo4to1_0"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(kind);
        type.addSubtype(QStringLiteral("OR"), QString());
        type.addSubtype(QStringLiteral("NOR"), QString());
        type.addValueSlot(QStringLiteral("I1"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QStringLiteral("I2"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QStringLiteral("O"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(kind, &OrGateStandIn::create);
    }
    return type;
}

StateNode* OrGateStandIn::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new OrGateStandIn(owner, canvas, type.subtype(), id);
}

void registerTestBlocks()
{
    RecordingBlock::nodeType();
    ImageRecordingBlock::nodeType();
    OrGateStandIn::nodeType();
}

RecordingComCenter::RecordingComCenter()
{
    ComCenterServices::install(this);
}

RecordingComCenter::~RecordingComCenter()
{
    ComCenterServices::install(nullptr);
}

void RecordingComCenter::receiveImage()
{
    // Without holdImages the call returns at once. With it, the call blocks until endImageLoop
    // sets the flag, which nothing here resets.
    if (!holdImages)
        return;
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return imageLoopEnded; });
}

void RecordingComCenter::endImageLoop()
{
    std::lock_guard lock(mutex);
    imageLoopEnded = true;
    ended.notify_all();
}

void recordEvent(QObject*, QEvent* event)
{
    QString entry = QStringLiteral("event:%1").arg(int(event->type()));
    if (auto* stopEvent = dynamic_cast<StateBaseStopEvent*>(event))
        entry += QStringLiteral(":%1").arg(stopEvent->id());
    journal().add(entry);
    // The handler owns the event and deletes it after recording its type number and, for stop
    // events, their id.
    delete event;
}

namespace workspace {

QString node(unsigned id, unsigned maintype, int x, int y, const QString& name, const QString& inner,
             const QString& attributes)
{
    // Each arg call fills the lowest remaining placeholder, so attributes land in %6 inside the
    // opening tag and inner in %7 after the name. The subtype is always 0.
    return QStringLiteral("<node id=\"%1\" maintype=\"%2\" subtype=\"0\" identifier=\"\" active=\"1\"%6>"
                          "<name>%3</name>%7<workspace><position x=\"%4\" y=\"%5\"/></workspace></node>\n")
        .arg(id)
        .arg(maintype)
        .arg(name.toHtmlEscaped())
        .arg(x)
        .arg(y)
        .arg(attributes, inner);
}

QString net(unsigned id, unsigned fromNode, unsigned toNode, int toInput)
{
    // Slot id 2 is channel 0 of fromNode and slot id 1 is channel toInput of toNode; the line runs
    // from slot 2 to slot 1.
    return QStringLiteral("<net id=\"%1\"><slot nodeid=\"%3\" channel=\"%4\" position=\"1\" id=\"1\"/>"
                          "<slot nodeid=\"%2\" channel=\"0\" position=\"2\" id=\"2\"/>"
                          "<line startid=\"2\" endid=\"1\"/></net>\n")
        .arg(id)
        .arg(fromNode)
        .arg(toNode)
        .arg(toInput);
}

QByteArray model(const QString& body, const QString& attributes)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model type=\"state\"%1>\n").arg(attributes)
            + body + QStringLiteral("</model>\n"))
        .toUtf8();
}

} // namespace workspace

State* loadProgram(StateManager& manager, const QByteArray& text, const QString& fileName)
{
    WorkspaceFile file;
    // Text that fails to parse, or whose model type is not "state", yields nullptr, which the
    // fixtures assert against.
    if (!file.parse(text) || file.type() != QLatin1String("state"))
        return nullptr;
    return manager.loadState(nullptr, fileName, file.root());
}
