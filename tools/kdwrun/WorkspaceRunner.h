#pragma once

#include "tools/common/ToolCommandLine.h"

#include <QStringList>

class CycleControl;
class QCommandLineOption;
class QCommandLineParser;
class QTextStream;
class State;

// The workspace runner behind kdwrun: loads a workspace file through the program
// registry, optionally saves it and steps it a number of cycles synchronously, without
// pauses or 20 ms apart, optionally against a robot and with a camera frame from a file.
//   kdwrun FILE.kdw [--cycles N] [--save OUT.kdw] [--paced] [--robot HOST[:PORT]]
//          [--image-port P] [--camera FRAME.jpg]
class WorkspaceRunner
{
public:
    // A robot that cannot be reached, or a link lost during the run, ends with RobotLost.
    enum Status { Success = 0, LoadFailed = 1, BadArguments = 2, RobotLost = 2 };
    static constexpr const char* name = "kdwrun";

    WorkspaceRunner(QTextStream& out, QTextStream& err);

    // The arguments after the program name; returns the process's exit status.
    int run(const QStringList& arguments);
    static QString usage();

private:
    enum class Parsed { Run, Answered, Refused };
    struct Options;
    Parsed parseArguments(const QStringList& arguments);
    static void describe(QCommandLineParser& parser, const Options& options);
    // The reason and the usage on the error stream.
    Parsed refuse(const QString& reason);
    // Prints the help or the version when they are asked for; whether it did.
    bool answerHelpOrVersion(const QCommandLineParser& parser, const Options& options);
    // Takes the workspace file and the options' values, each file as typed and made absolute
    // before a chart's loading changes the current folder; why not, empty when all are a run's.
    QString takeArguments(const QCommandLineParser& parser, const Options& options);
    QString takeWorkspaceFile(const QStringList& files);
    QString takeCycles(const QCommandLineParser& parser, const QCommandLineOption& cycles);
    QString takeImagePort(const QCommandLineParser& parser, const QCommandLineOption& imagePort);
    // "kdwrun: FILE: reason" on the error stream.
    void reportError(const QString& file, const QString& reason);
    int runFile(CycleControl& control);
    int runLoaded(State* program, CycleControl& control);
    void runCycles(State* program, CycleControl& control);

    QTextStream& m_out;
    QTextStream& m_err;
    toolcommandline::FileArgument m_file;
    toolcommandline::FileArgument m_save;
    long long m_cycles = -1;
    bool m_paced = false;
    QString m_robotHost;
    unsigned m_imagePort;
    toolcommandline::FileArgument m_camera;
};
