/*
 * Test support for the robot link: block kinds are registered at application startup,
 * SimulatedRobotLink starts the simulator and installs its ComCenter as the global comCenter, and
 * connectCentre connects a centre, stops the link's own exchange and runs one exchange of its own.
 * oneBlockWorkspace writes a workspace in which constants feed one block. OneBlockProgram parses
 * that text with libxml2, loads it into a State, finds the block by id and, if asked, resets and
 * activates every cycle block. cycle() then steps the program and runs the link's I/O exchange, in
 * that order.
 */
#include "robot/tests/robot_helper.h"

#include "kelmariscom/tests/link_helper.h"

#include "blocks/common/FunctionBlocks.h"
#include "kelmariscom/KelmarisCom.h"
#include "programs/documents/State.h"
#include "programs/model/Node.h"
#include "programs/model/Slot.h"
#include "programs/model/ValueSlot.h"
#include "programs/tests/qapplication_helper.h"
#include "robot/blocks/RobotBlocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <libxml/parser.h>

namespace {

// Runs once during static initialisation and only queues the registration, so that function and
// robot blocks exist once the application has started and before any workspace is loaded.
const bool registered = [] {
    addApplicationStartup([] {
        registerFunctionBlocks();
        registerRobotBlocks();
    });
    return true;
}();

constexpr unsigned short constMaintype = 6;

// Constants are stacked in one column at x 120 and y 60 times their id (id 3 gives y 180); any
// other maintype goes to 900,900. A negative leftSlots writes no slots element, and every caller
// here passes -1.
QString nodeXml(unsigned id, unsigned short maintype, const QMap<QString, QString>& parameters, int leftSlots)
{
    QString xml = QStringLiteral("<node id=\"%1\" maintype=\"%2\" subtype=\"0\" identifier=\"\" active=\"1\">"
                                 "<name>b%1</name>")
                      .arg(id)
                      .arg(maintype);
    // QMap iterates in key order, so "row" is written before "value".
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        xml += QStringLiteral("<param name=\"%1\">%2</param>").arg(it.key(), it.value());
    // The block fed by the constants lies after them in canvas order.
    const bool fed = maintype != constMaintype;
    xml += QStringLiteral("<workspace><position x=\"%1\" y=\"%2\"/></workspace>")
               .arg(fed ? 900 : 120)
               .arg(fed ? 900 : 60 * id);
    if (leftSlots >= 0)
        xml += QStringLiteral("<slots nleft=\"%1\"/>").arg(leftSlots);
    return xml + QStringLiteral("</node>");
}

} // namespace

// The condition is tested before the clock, so a condition that already holds returns true even
// with a zero timeout; each pass handles events for up to 10 ms and then sleeps 5 ms.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

SimulatedRobotLink::SimulatedRobotLink()
{
    robot.start();
    centre.setImagePort(0); // any free port: no test depends on the default one
    comCenter = &centre;
}

// The global is cleared before the centre closes, and reconnection is switched off first.
SimulatedRobotLink::~SimulatedRobotLink()
{
    comCenter = nullptr;
    centre.setAutoReconnect(false);
    centre.close();
}

QString SimulatedRobotLink::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(robot.port());
}

testing::AssertionResult SimulatedRobotLink::connect()
{
    return connectCentre(centre, address());
}

testing::AssertionResult connectCentre(ComCenter& centre, const QString& address)
{
    // The spies exist before connectToHost, so a signal raised during that call is still counted.
    QSignalSpy connected(&centre, &ComCenter::connected);
    QSignalSpy failed(&centre, &ComCenter::error);
    centre.setImagePort(0);
    centre.setHostName(address);
    centre.connectToHost();
    // Generous limits, reached only by a link that does not work, not by a loaded machine.
    waitUntil([&] { return connected.count() > 0 || failed.count() > 0; }, 10000);
    if (failed.count() > 0)
        return testing::AssertionFailure() << "no connection to " << address.toStdString() << ": "
                                           << centre.errorMessage(failed.first().first().toInt()).toStdString();
    if (connected.count() == 0)
        return testing::AssertionFailure() << "no connection to " << address.toStdString() << " within 10 s";
    // Stopping the link's own exchange first leaves the test's exchange as the only one in flight.
    centre.com()->stopAsyncCommunication();
    // One exchange of our own ends whatever the link's own exchange had under way.
    if (!exchangeAnswered(*centre.com(), 10000))
        return testing::AssertionFailure()
            << "connected to " << address.toStdString() << ", but no exchange was answered within 10 s"
            << (centre.isConnected() ? "" : "; the connection has ended");
    return testing::AssertionSuccess();
}

QString oneBlockWorkspace(unsigned short maintype, const QMap<QString, QString>& parameters, const QList<float>& inputs)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><model type=\"state\" mode=\"1\" sortIndex=\"0\" "
                                 "datatips=\"0\" sizex=\"2000\" sizey=\"2000\"><info/>");
    // Constants take ids 1 to n and the block takes n+1. For inputs {2.5, 4}, nodes 1 and 2 feed
    // block 3, and net 2 joins channel 1 of node 3 to channel 0 of node 2.
    const unsigned blockId = static_cast<unsigned>(inputs.size()) + 1;
    for (int i = 0; i < inputs.size(); ++i)
        xml += nodeXml(static_cast<unsigned>(i + 1), constMaintype,
                       {{QStringLiteral("value"), QString::number(inputs[i], 'g', 9)},
                        {QStringLiteral("row"), QString::number(i)}},
                       -1);
    xml += nodeXml(blockId, maintype, parameters, -1);
    for (int i = 0; i < inputs.size(); ++i)
        xml += QStringLiteral("<net id=\"%1\"><slot nodeid=\"%2\" channel=\"%3\" position=\"1\" id=\"100\"/>"
                              "<slot nodeid=\"%4\" channel=\"0\" position=\"2\" id=\"101\"/>"
                              "<line startid=\"101\" endid=\"100\"/></net>")
                   .arg(i + 1)
                   .arg(blockId)
                   .arg(i)
                   .arg(i + 1);
    return xml + QStringLiteral("</model>");
}

// Any failure leaves program null, so loaded() reports false and the other accessors must not be
// used.
OneBlockProgram::OneBlockProgram(unsigned short maintype, const QMap<QString, QString>& parameters,
                                 const QList<float>& inputs, bool startNow)
{
    const unsigned blockId = static_cast<unsigned>(inputs.size()) + 1;
    const QString xml = oneBlockWorkspace(maintype, parameters, inputs);
    const QByteArray text = xml.toUtf8();
    xmlDoc* document = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr,
                                     XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return;
    auto loaded = std::make_unique<State>(0);
    if (loaded->load(xmlDocGetRootElement(document)))
        program = std::move(loaded);
    xmlFreeDoc(document);
    if (!program)
        return;
    // The block counts only if it is among the cycle blocks; otherwise the program is dropped.
    for (Node* node : program->cycleBlocks()) {
        if (node->id() == blockId)
            robotBlock = node;
    }
    if (!robotBlock) {
        program.reset();
        return;
    }
    if (!startNow)
        return;
    program->reset();
    for (Node* node : program->cycleBlocks())
        node->activate();
    // Only a program this constructor activated is deactivated again by the destructor.
    startedHere = true;
}

OneBlockProgram::~OneBlockProgram()
{
    if (!program || !startedHere)
        return;
    for (Node* node : program->cycleBlocks())
        node->deactivate();
}

// Needs a loaded program.
void OneBlockProgram::cycle()
{
    program->step();
    ComCenterServices::current().exchangeIo();
}

float OneBlockProgram::output(int side, int index) const
{
    Slot* slot = robotBlock->slot(side, index);
    ValueSlot* value = slot ? slot->toValueSlot() : nullptr;
    // A missing slot, or one that holds no value, yields -12345.
    return value ? value->value() : -12345.0f;
}
