/*
 * ProgramRun loads a workspace file into a State and runs it cycle by cycle inside its own scratch
 * folder, which is the current directory from construction to destruction, so the files the blocks
 * write land there. A failed read, parse or load leaves the program null. start resets the program
 * and activates each cycle block. run starts on its own and steps until an exit code appears. stop
 * deactivates the blocks again, and output reads back what was written.
 */
#include "blocks/tests/ProgramRun_helper.h"

#include "programs/documents/State.h"
#include "programs/model/Node.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>

ProgramRun::ProgramRun(const QString& dataFile) : previousDirectory(QDir::currentPath())
{
    QDir::setCurrent(scratch.path());
    QFile file(dataPath(dataFile));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    // RECOVER accepts broken markup, NONET stops any network fetch, and NOERROR and NOWARNING keep
    // libxml from printing reports.
    xmlDoc* document = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr,
                                     XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return;
    auto loadedProgram = std::make_unique<State>(0);
    if (loadedProgram->load(xmlDocGetRootElement(document)))
        program = std::move(loadedProgram);
    // The document is freed whether or not load succeeded.
    xmlFreeDoc(document);
}

ProgramRun::~ProgramRun()
{
    // Blocks are deactivated before the program is destroyed, and the old directory comes back
    // last.
    stop();
    program.reset();
    QDir::setCurrent(previousDirectory);
}

Node* ProgramRun::block(unsigned id) const
{
    for (Node* node : program->cycleBlocks()) {
        if (node->id() == id)
            return node;
    }
    return nullptr;
}

void ProgramRun::writeInput(const QStringList& lines, const QString& name)
{
    QFile file(scratchPath(name));
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString& line : lines)
            file.write(line.toLatin1() + '\n');
    }
}

void ProgramRun::start()
{
    // A second start while running changes nothing, so run can call start on every call.
    if (running || !program)
        return;
    program->reset();
    for (Node* node : program->cycleBlocks())
        node->activate();
    running = true;
    endedIn = 0;
}

int ProgramRun::run(int cycles)
{
    start();
    for (int i = 0; i < cycles && running; ++i) {
        ++cycle;
        program->step();
        // An exit code ends the run early: run(3) ending in the second step sets endedIn to 2 and
        // returns the code. stop resets cycle to 0, so the code is read first.
        if (program->exitCode() > 0) {
            endedIn = cycle;
            const int code = program->exitCode();
            stop();
            return code;
        }
    }
    return 0;
}

void ProgramRun::stop()
{
    if (!running)
        return;
    for (Node* node : program->cycleBlocks())
        node->deactivate();
    running = false;
    cycle = 0;
}

QStringList ProgramRun::output(const QString& name) const
{
    QFile file(scratchPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A final newline leaves an empty last piece, which is dropped: "a\nb\n" gives two lines, and
    // a missing file gives none.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ProgramRun::scratchPath(const QString& name) const
{
    return scratch.filePath(name);
}

bool ProgramRun::saveAs(const QString& name)
{
    program->setFileName(scratchPath(name), false);
    return program->save();
}

QString ProgramRun::dataPath(const QString& file)
{
    if (QFileInfo(file).isAbsolute())
        return file;
    // Relative names are taken from the compile-time test data folder, not the scratch folder.
    return QStringLiteral(DRASVEL_BLOCKS_TEST_DATA "/") + file;
}
