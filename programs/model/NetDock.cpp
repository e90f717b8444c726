/*
 * Keeps a dock's list of attached lines, calling netsChanged after each change, and builds and
 * shows connection-denial messages in the shell's status bar.
 */
#include "programs/model/NetDock.h"

#include "programs/engine/ShellServices.h"

NetDock::NetDock(int kind) : m_kind(kind)
{
}

NetDock::~NetDock() = default;

void NetDock::addLine(NetLine* line)
{
    m_lines.append(line);
    netsChanged();
}

void NetDock::removeLine(NetLine* line)
{
    m_lines.removeOne(line);
    netsChanged();
}

QString NetDock::denialText(const QString& reason)
{
    return tr("Connection denied: ") + reason;
}

void NetDock::showStatus(const QString& text)
{
    ShellServices::current().showStatusMessage(text);
}

bool NetDock::deny(const QString& reason)
{
    // The text is kept in m_statusText as well as shown, and returning false lets connection
    // checks end with return deny(...).
    m_statusText = denialText(reason);
    ShellServices::current().showStatusMessage(m_statusText);
    return false;
}
