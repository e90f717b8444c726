/*
 * Runs the robot connect and disconnect commands: a command installed by setCommands takes the
 * place of the default action on the global comCenter. The default runs only while comCenter is
 * non-null.
 */
#include "robot/link/widgets/RobotConnection.h"

#include "robot/link/ComCenter.h"

namespace RobotConnection {

namespace {

// Function-local statics start empty, so the defaults apply until setCommands fills them; passing
// empty functions brings the defaults back.
std::function<void()>& connectCommand()
{
    static std::function<void()> command;
    return command;
}

std::function<void()>& disconnectCommand()
{
    static std::function<void()> command;
    return command;
}

} // namespace

void connectRobot()
{
    if (connectCommand())
        connectCommand()();
    else if (comCenter)
        comCenter->connectToHost();
}

void disconnectRobot()
{
    if (disconnectCommand()) {
        disconnectCommand()();
    } else if (comCenter) {
        comCenter->setAutoReconnect(false);
        comCenter->close();
    }
}

void setCommands(std::function<void()> connect, std::function<void()> disconnect)
{
    connectCommand() = std::move(connect);
    disconnectCommand() = std::move(disconnect);
}

} // namespace RobotConnection
