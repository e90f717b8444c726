#pragma once

// kelmaris-sim and kdwrun as processes for the tests.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Finished
{
    int status = -1; // -1: did not end in time
    QString output;
    QString errors;
};

// Runs a program to its end (at most a minute) and collects what it printed.
Finished runProgram(const QString& program, const QStringList& arguments);

// A simulator listening on a free loopback port until the object goes.
class SimProcess
{
public:
    explicit SimProcess(const QStringList& extraArguments = {});
    ~SimProcess();

    // True once it said it listens.
    bool listening() const { return ready; }
    QString address() const;
    QProcess& process() { return sim; }

private:
    QProcess sim;
    unsigned short port = 0;
    bool ready = false;
};
