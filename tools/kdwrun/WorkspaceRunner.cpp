/*
 * Drives one kdwrun invocation. run() parses the command line into members, then sets up the run's
 * image pool, a synchronous engine, the optional robot link and the optional camera frame. It
 * builds a CycleControl from them and calls runFile(). runFile() reads the workspace file and
 * either hands a sequence chart to ChartRunner or loads one program, optionally saves it, and
 * steps it cycle by cycle. A robot link lost during the run overrides the status the file
 * produced.
 */
#include "tools/kdwrun/WorkspaceRunner.h"

#include "tools/common/ToolCommandLine.h"
#include "tools/kdwrun/CameraHook.h"
#include "tools/kdwrun/ChartRunner.h"
#include "tools/kdwrun/CycleControl.h"
#include "tools/kdwrun/RobotOption.h"

#include "imaging/images/ImagePool.h"
#include "kelmariscom/KelmarisCom.h"
#include "platform/FileOpening.h"
#include "programs/documents/State.h"
#include "programs/documents/StateManager.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/StateProcessor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Installs a synchronous engine for the runner's life.
class SynchronousEngine
{
public:
    // The engine is made neither threaded nor realtime, so cycles happen only when the caller
    // calls runCycle(). It is installed as the current processor here, and the destructor installs
    // null.
    SynchronousEngine() : engine(options()) { StateProcessor::install(&engine); }
    ~SynchronousEngine() { StateProcessor::install(nullptr); }
    StateProcessor& get() { return engine; }

private:
    static StateProcessor::Options options()
    {
        StateProcessor::Options result;
        result.threaded = false;
        result.realtime = false;
        return result;
    }
    StateProcessor engine;
};

// The process-wide image pool for the run, unless one is installed: camera frames, whether
// from the robot or a file, and image slots take their images from it. Made before and
// deleted after everything that releases images into it.
class RunImagePool
{
public:
    // Installs its own pool only when no global pool exists. On destruction it clears the global
    // only if it is still its own, so an outer pool is neither replaced nor cleared.
    RunImagePool()
    {
        if (!ImagePool::global())
            ImagePool::setGlobal(&pool);
    }
    ~RunImagePool()
    {
        if (ImagePool::global() == &pool)
            ImagePool::setGlobal(nullptr);
    }
    RunImagePool(const RunImagePool&) = delete;
    RunImagePool& operator=(const RunImagePool&) = delete;

private:
    ImagePool pool;
};

} // namespace

WorkspaceRunner::WorkspaceRunner(QTextStream& output, QTextStream& errors)
    : m_out(output), m_err(errors), m_imagePort(KelmarisCom::defaultImagePort)
{
}

QString WorkspaceRunner::usage()
{
    return QStringLiteral("usage: kdwrun FILE.kdw [--cycles N] [--save OUT.kdw] [--paced] [--robot HOST[:PORT]] "
                          "[--image-port P] [--camera FRAME.jpg]");
}

void WorkspaceRunner::reportError(const QString& file, const QString& reason)
{
    m_err << name << ": " << file << ": " << reason << Qt::endl;
}

// kdwrun's options, with the words of its help.
struct WorkspaceRunner::Options
{
    const QCommandLineOption cycles {
        QStringLiteral("cycles"),
        QStringLiteral("Steps the program up to N cycles; it stops earlier at an exit number. Without it a "
                       "program is only loaded (and saved), while a chart runs until it ends itself or kdwrun "
                       "is interrupted."),
        QStringLiteral("N")};
    const QCommandLineOption save {QStringLiteral("save"),
                                   QStringLiteral("Saves the loaded program to OUT.kdw before it runs."),
                                   QStringLiteral("OUT.kdw")};
    const QCommandLineOption paced {
        QStringLiteral("paced"),
        QStringLiteral("Starts the cycles %1 ms apart, as drasvel runs them, instead of one right after the other.")
            .arg(cycleTime)};
    const QCommandLineOption robot {
        QStringLiteral("robot"),
        QStringLiteral("Connects to the robot (or kelmaris-sim) at HOST, port %1 unless given, before the run; "
                       "the robot's inputs and outputs are exchanged after every cycle, and camera blocks get "
                       "the robot's newest camera frame (no cycle waits for one: until a frame comes they keep "
                       "the last one, or have none).")
            .arg(KelmarisCom::defaultPort),
        QStringLiteral("HOST[:PORT]")};
    const QCommandLineOption imagePort {
        QStringLiteral("image-port"),
        QStringLiteral("The port on which the robot link takes the robot's camera images (default %1; 0: any "
                       "free port).")
            .arg(KelmarisCom::defaultImagePort),
        QStringLiteral("P")};
    // The byte limit is shown in MiB by shifting it right by 20; a limit of 8388608 bytes would
    // show as 8.
    const QCommandLineOption camera {
        QStringLiteral("camera"),
        QStringLiteral("Feeds FRAME.jpg to the camera blocks as every camera image, with --robot in place of the "
                       "robot's camera; only a regular file of at most %1 MiB is read, and only a frame that the "
                       "camera decoder decodes whole, of %2 pixels as the camera delivers, is taken.")
            .arg(FileOpening::pictureSizeLimit >> 20)
            .arg(CameraHook::deliveredSizes()),
        QStringLiteral("FRAME.jpg")};
    const QCommandLineOption help {{QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Shows this help and exits.")};
    const QCommandLineOption version {QStringLiteral("version"), QStringLiteral("Shows the version and exits.")};

    // The options that take a value; each may be given once.
    QList<QCommandLineOption> valued() const { return {cycles, save, robot, imagePort, camera}; }
};

namespace {

// Why an option that takes a value is given twice or without one; empty when none is.
QString valueProblem(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued)
{
    // The options are checked in list order and the first problem found is returned. For example,
    // "--save a --save b" gives "an option is given twice". A value given as "--save=" is set but
    // empty, and is refused by the second test.
    for (const QCommandLineOption& option : valued) {
        if (parser.values(option).size() > 1)
            return QStringLiteral("an option is given twice");
        if (parser.isSet(option) && parser.value(option).isEmpty())
            return QStringLiteral("--%1 takes a value").arg(option.names().constFirst());
    }
    return QString();
}

} // namespace

WorkspaceRunner::Parsed WorkspaceRunner::parseArguments(const QStringList& arguments)
{
    const Options options;
    QCommandLineParser parser;
    describe(parser, options);
    // QCommandLineParser::parse() takes the first element as the program's name, so the name is
    // put in front; without it the first real argument would be lost.
    if (!parser.parse(QStringList {QString::fromLatin1(name)} + arguments))
        return refuse(toolcommandline::parseError(parser, arguments));
    // Help and version are answered before the file and the values are checked, so "kdwrun --help"
    // works without a workspace file.
    if (answerHelpOrVersion(parser, options))
        return Parsed::Answered;
    const QString problem = takeArguments(parser, options);
    return problem.isEmpty() ? Parsed::Run : refuse(problem);
}

void WorkspaceRunner::describe(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(QStringLiteral(
        "Loads a workspace file as drasvel would, optionally saves it again, and steps its program\n"
        "without the 20 ms pauses (or with them, --paced), printing \"cycle <n> exit <code>\" after each\n"
        "cycle. A sequence chart runs with the programs it refers to and prints\n"
        "\"cycle <n> running <programs in control>\".\n"
        "Exit status: 0 done, 1 the file could not be loaded or saved, 2 bad arguments, no connection\n"
        "to the robot, or the robot link lost during the run (\"kdwrun: robot link lost: <reason>\")."));
    parser.addPositionalArgument(QStringLiteral("FILE.kdw"), QStringLiteral("The workspace file to load."));
    parser.addOptions(options.valued());
    parser.addOptions({options.paced, options.help, options.version});
}

WorkspaceRunner::Parsed WorkspaceRunner::refuse(const QString& reason)
{
    // The reason, then the usage line, both on err. run() maps Refused to BadArguments.
    m_err << name << ": " << reason << Qt::endl << usage() << Qt::endl;
    return Parsed::Refused;
}

bool WorkspaceRunner::answerHelpOrVersion(const QCommandLineParser& parser, const Options& options)
{
    if (parser.isSet(options.help)) {
        // Flushed by hand because the help text is written without Qt::endl.
        m_out << toolcommandline::helpText(parser, QLatin1String(name));
        m_out.flush();
        return true;
    }
    if (parser.isSet(options.version)) {
        m_out << name << ' ' << DRASVEL_VERSION << Qt::endl;
        return true;
    }
    return false;
}

QString WorkspaceRunner::takeArguments(const QCommandLineParser& parser, const Options& options)
{
    // The checks run in a fixed order and the first problem is the one reported. m_file, m_cycles
    // and m_imagePort are set by their take functions as they parse; the remaining members are set
    // only once every check has passed.
    QString problem = takeWorkspaceFile(parser.positionalArguments());
    if (problem.isEmpty())
        problem = valueProblem(parser, options.valued());
    if (problem.isEmpty())
        problem = takeCycles(parser, options.cycles);
    if (problem.isEmpty())
        problem = takeImagePort(parser, options.imagePort);
    if (!problem.isEmpty())
        return problem;
    // An option left out gives an empty value. Later code treats an empty typed name or host as
    // the option not given.
    m_save = toolcommandline::fileArgument(parser.value(options.save));
    m_robotHost = parser.value(options.robot);
    m_camera = toolcommandline::fileArgument(parser.value(options.camera));
    m_paced = parser.isSet(options.paced);
    return QString();
}

QString WorkspaceRunner::takeWorkspaceFile(const QStringList& files)
{
    if (files.isEmpty())
        return QStringLiteral("no workspace file given");
    if (files.size() > 1)
        return QStringLiteral("more than one workspace file given");
    m_file = toolcommandline::fileArgument(files.first());
    return QString();
}

QString WorkspaceRunner::takeCycles(const QCommandLineParser& parser, const QCommandLineOption& cycles)
{
    if (!parser.isSet(cycles))
        return QString();
    bool ok = false;
    // "12" sets m_cycles to 12. "-3" parses but is refused; "x", or a number too large for long
    // long, fails the parse. m_cycles is assigned before the check either way, but a refusal ends
    // the run.
    m_cycles = parser.value(cycles).toLongLong(&ok);
    return ok && m_cycles >= 0 ? QString() : QStringLiteral("--cycles takes a whole number of at least 0");
}

QString WorkspaceRunner::takeImagePort(const QCommandLineParser& parser, const QCommandLineOption& imagePort)
{
    if (!parser.isSet(imagePort))
        return QString();
    bool ok = false;
    // toUInt rejects negative text. The bound refuses values such as 70000, which fits an unsigned
    // but is no port. 0 passes and lets the link take any free port.
    m_imagePort = parser.value(imagePort).toUInt(&ok);
    return ok && m_imagePort <= 65535 ? QString() : QStringLiteral("--image-port takes a port number from 0 to 65535");
}

int WorkspaceRunner::run(const QStringList& arguments)
{
    switch (parseArguments(arguments)) {
    case Parsed::Answered: return Success;
    case Parsed::Refused: return BadArguments;
    case Parsed::Run: break;
    }
    // Destruction runs in reverse order of these declarations, so the camera hook, the robot link
    // and the engine all end before the pool their images go back to.
    RunImagePool images;
    SynchronousEngine engine;
    RobotOption robot;
    // Frames from a file take the place of the robot's camera; the robot's exchange stays.
    if (!m_robotHost.isEmpty() && !robot.connect(m_robotHost, m_imagePort, m_err, m_camera.typed.isEmpty()))
        return RobotLost;
    CameraHook camera;
    // Installed after the robot link, so the hook's services sit in front of whatever services are
    // current by then. install() reports a refused frame itself, and the refusal counts as a bad
    // argument.
    if (!m_camera.typed.isEmpty() && !camera.install(m_camera, m_err))
        return BadArguments;
    // The control watches the link only when --robot was given; otherwise it never ends the run
    // early.
    CycleControl control(m_paced, m_robotHost.isEmpty() ? nullptr : &robot);
    const int status = runFile(control);
    // Checked after runFile(), so a lost link replaces whatever status the file produced.
    if (!control.lostReason().isEmpty()) {
        m_err << name << ": robot link lost: " << control.lostReason() << Qt::endl;
        return RobotLost;
    }
    return status;
}

int WorkspaceRunner::runFile(CycleControl& control)
{
    WorkspaceFile file;
    if (!file.read(m_file.absolute, m_file.typed)) {
        reportError(m_file.typed, file.errorMessage());
        return LoadFailed;
    }
    StateManager manager;
    // A "statechart" file goes wholly to ChartRunner, which reports and closes its own documents.
    // Any type other than "statechart" or "state" leaves program null and is reported as not
    // loaded.
    if (file.type() == QLatin1String("statechart"))
        return ChartRunner(m_out, m_err, &control).run(manager, m_file, file.root(), m_cycles, m_save);
    State* program = nullptr;
    if (file.type() == QLatin1String("state"))
        program = manager.loadState(nullptr, m_file.absolute, file.root());
    if (!program) {
        reportError(m_file.typed, WorkspaceFile::notLoadedMessage(m_file.typed));
        return LoadFailed;
    }
    const int status = runLoaded(program, control);
    // The program is taken out of the manager before it is deleted, while the manager still
    // exists.
    manager.remove(program);
    delete program;
    return status;
}

int WorkspaceRunner::runLoaded(State* program, CycleControl& control)
{
    // A failed save returns LoadFailed without stepping any cycle.
    if (!m_save.typed.isEmpty()) {
        program->setFileName(StateManager::registeredFileName(m_save.absolute), false);
        if (!program->save()) {
            //: %1:filename %2:why it could not be written
            m_err << name << ": "
                  << QCoreApplication::translate("MainWindow", "Can not write to %1: %2.")
                         .arg(m_save.typed, program->saveError())
                  << Qt::endl;
            return LoadFailed;
        }
    }
    // takeCycles() refuses negative values, so a negative count means --cycles was absent and the
    // program is only loaded and saved. With 0, the program is started and stopped without a
    // counted cycle.
    if (m_cycles >= 0)
        runCycles(program, control);
    return Success;
}

void WorkspaceRunner::runCycles(State* program, CycleControl& control)
{
    StateProcessor& engine = StateProcessor::current();
    program->start(nullptr);
    // The loop ends at m_cycles, at the first positive exit code, when the program stops running,
    // or when the control reports a lost link. For example, exit code 3 after cycle 7 prints
    // "cycle 7 exit 3" and ends the loop; a zero or negative code goes on.
    for (long long n = 1; n <= m_cycles; ++n) {
        control.beforeCycle();
        engine.runCycle();
        m_out << "cycle " << n << " exit " << program->exitCode() << Qt::endl;
        if (program->exitCode() > 0 || !program->isRunning() || !control.afterCycle())
            break;
    }
    program->stop();
    engine.runCycle(); // ends the run: the robot link gets its stop event
}
