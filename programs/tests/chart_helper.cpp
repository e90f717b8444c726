/*
 * Support code for the chart tests: a program block that registers its own factory and ends its
 * program after a counted step, a shell whose dialogs answer from queued scripts while logging
 * what was shown, builders that assemble program and statechart workspace XML, and file and
 * cleanup helpers. ChartTest::SetUp registers the block before a test runs, so a loaded program
 * with maintype 230 can find its factory. TearDown puts the working folder back before closing
 * charts, then programs.
 */
#include "programs/tests/chart_helper.h"

#include "programs/documents/StateBase.h"
#include "programs/documents/StateManager.h"
#include "programs/model/NodeFactory.h"

#include <QDir>

#include <QFile>

ExitAfterBlock::ExitAfterBlock(State* owner, QGraphicsScene* canvas, unsigned id, const NodeType& type)
    : StateNode(owner, canvas, id, type)
{
}

NodeType ExitAfterBlock::nodeType()
{
    // Built lazily. While needsBuild() reports true, the block also registers create under kind in
    // nodeFactories().
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QStringLiteral("ExitAfter"));
        type.setFlags(NodeType::EngineCycle);
        type.setMaintype(kind);
        type.addSubtype(QStringLiteral("ExitAfter"), QString());
        type.addValueSlot(QStringLiteral("I"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        nodeFactories().insert(kind, &ExitAfterBlock::create);
    }
    return type;
}

StateNode* ExitAfterBlock::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    // Only the subtype of the requested type is used; everything else comes from this block's own
    // type.
    return new ExitAfterBlock(owner, canvas, id, nodeType().withSubtype(type.subtype()));
}

void ExitAfterBlock::setParameters(QMap<QString, QString> values)
{
    // A missing or non-numeric value reads as 0 through toInt().
    after = values.value(QStringLiteral("after")).toInt();
    code = values.value(QStringLiteral("code")).toInt();
}

QMap<QString, QString> ExitAfterBlock::parameters() const
{
    return {{QStringLiteral("after"), QString::number(after)}, {QStringLiteral("code"), QString::number(code)}};
}

void ExitAfterBlock::start()
{
    ++starts;
}

void ExitAfterBlock::reset()
{
    count = 0;
}

int ExitAfterBlock::step()
{
    // Example: with after 3 and code 5, steps return 0, 0, 5, then 0 again as count keeps rising.
    // With after 0 the block never ends its program. reset() starts the count over.
    return ++count == after ? code.load() : 0;
}

QMessageBox::StandardButton ScriptedShell::messageBox(QWidget* parent, MessageKind kind, const QString& caption,
                                                      const QString& text, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton,
                                                      QMessageBox::StandardButton escapeButton)
{
    boxes << caption + QLatin1Char('|') + text;
    parents << parent;
    // The base class's answer is taken as the escape button and returned whenever no non-zero
    // answer is queued.
    const auto escape = ShellServices::messageBox(parent, kind, caption, text, buttons, defaultButton, escapeButton);
    if (answers.isEmpty() || answers.takeFirst() == 0)
        return escape;
    // Returns the lowest-valued offered button other than escape. Example: Yes|No with escape No
    // gives Yes. If no other button is offered, the escape button is returned.
    const QMessageBox::StandardButtons others = buttons & ~QMessageBox::StandardButtons(escape);
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (others.testFlag(QMessageBox::StandardButton(bit)))
            return QMessageBox::StandardButton(bit);
    return escape;
}

int ScriptedShell::choiceBox(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                             const QStringList& buttonTexts, int defaultButton, int escapeButton)
{
    boxes << caption + QLatin1Char('|') + text;
    parents << parent;
    // QStringList::value() gives an empty string for an out-of-range index, such as -1.
    choices << (buttonTexts + QStringList {buttonTexts.value(defaultButton), buttonTexts.value(escapeButton)});
    const int escape = ShellServices::choiceBox(parent, kind, caption, text, buttonTexts, defaultButton, escapeButton);
    if (answers.isEmpty() || answers.takeFirst() == 0)
        return escape;
    // Returns the first index other than escape. Example: with three texts, escape 0 gives 1 and
    // escape 2 gives 0. A single button falls back to escape.
    for (int i = 0; i < buttonTexts.size(); ++i)
        if (i != escape)
            return i;
    return escape;
}

QString ScriptedShell::openFileName(QWidget* parent, const QString& caption, const QString& startName,
                                    const QString& filter)
{
    parents << parent;
    fileDialogs << caption + QLatin1Char('|') + startName + QLatin1Char('|') + filter;
    // An empty string is what a cancelled dialog returns.
    return files.isEmpty() ? QString() : files.takeFirst();
}

namespace chartfile {

QByteArray program(int after, int code)
{
    // Maintype 230 matches ExitAfterBlock::kind, so loading this program creates that block.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<model type=\"state\"><info/>"
                          "<node id=\"1\" maintype=\"230\" subtype=\"0\" identifier=\"\" active=\"1\"><name>x</name>"
                          "<param name=\"after\">%1</param><param name=\"code\">%2</param>"
                          "<workspace><position x=\"60\" y=\"60\"/></workspace></node></model>\n")
        .arg(after)
        .arg(code)
        .toUtf8();
}

namespace {

QString element(const char* tag, unsigned id, int maintype, int subtype, int x, int y, const QString& name,
                const QString& params = QString())
{
    // The tag fills both the opening and the closing marker. The name is HTML-escaped, while
    // params goes in unescaped because it is already markup.
    return QStringLiteral("<%1 id=\"%2\" maintype=\"%3\" subtype=\"%4\"><name>%5</name>%6"
                          "<workspace><position x=\"%7\" y=\"%8\"/></workspace></%1>\n")
        .arg(QLatin1String(tag))
        .arg(id)
        .arg(maintype)
        .arg(subtype)
        .arg(name.toHtmlEscaped(), params)
        .arg(x)
        .arg(y);
}

} // namespace

QString start(unsigned id, int x, int y)
{
    return element("node", id, 0, 0, x, y, QStringLiteral("Start"));
}

QString sync(unsigned id, int subtype, int x, int y)
{
    return element("node", id, 2, subtype, x, y, QStringLiteral("Sync"));
}

QString stateblock(unsigned id, int x, int y, const QString& absolute, const QString& relative, const QString& name)
{
    // Both paths are escaped so they stay valid attribute-free element text.
    const QString params = QStringLiteral("<param name=\"abs\">%1</param><param name=\"relative\">%2</param>")
                               .arg(absolute.toHtmlEscaped(), relative.toHtmlEscaped());
    return element("stateblock", id, 1, 0, x, y, name, params);
}

QString net(unsigned id, unsigned fromNode, int fromIndex, unsigned toNode)
{
    // Slot 1 is the target's channel 0 and slot 2 is the source's channel fromIndex; the line runs
    // from slot 2 to slot 1.
    return QStringLiteral("<net id=\"%1\"><slot nodeid=\"%4\" channel=\"0\" position=\"1\" id=\"1\"/>"
                          "<slot nodeid=\"%2\" channel=\"%3\" position=\"2\" id=\"2\"/>"
                          "<line startid=\"2\" endid=\"1\"/></net>\n")
        .arg(id)
        .arg(fromNode)
        .arg(fromIndex)
        .arg(toNode);
}

QByteArray chart(const QString& body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model type=\"statechart\">\n") + body
            + QStringLiteral("</model>\n"))
        .toUtf8();
}

} // namespace chartfile

bool writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // False also on a short write.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    // An unopenable file yields an empty array, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void closeAll(StateManager& manager)
{
    // The first pass removes only charts and the second only the other documents. Each document is
    // removed from the registry before it is deleted.
    for (bool charts : {true, false}) {
        for (StateBase* document : manager.states()) {
            if ((document->kind() == StateBase_t::Chart) == charts) {
                manager.remove(document);
                delete document;
            }
        }
    }
}

void ChartTest::SetUp()
{
    ExitAfterBlock::nodeType();
    startFolder = QDir::currentPath();
    // ASSERT_TRUE in SetUp stops the test when the temporary folder could not be created.
    ASSERT_TRUE(folder.isValid());
}

void ChartTest::TearDown()
{
    // Restored before closing documents, since loading a chart changes the current folder.
    QDir::setCurrent(startFolder);
    closeAll(manager);
}
