/*
 * Options page with two Clear buttons that empty the communication centre's remembered host names
 * and the recent-file history as soon as they are pressed, so apply does nothing. Each button is
 * disabled once its history has been cleared.
 */
#include "app/options/SecurityOptions.h"

#include "app/core/FileHistory.h"
#include "app/options/OptionsLayout.h"
#include "robot/link/ComCenter.h"

#include <QPushButton>
#include <QVBoxLayout>

SecurityOptions::SecurityOptions(QWidget* parent)
    : QWidget(parent), ipClear(new QPushButton(tr("Clear"), this)), fileClear(new QPushButton(tr("Clear"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);
    labelledRow(this, layout, tr("IP address history"), ipClear);
    labelledRow(this, layout, tr("File history"), fileClear);
    layout->addStretch(10);
    // The IP history counts as non-empty if either the current host name or the list holds
    // something; without a centre, the button stays off.
    ipClear->setEnabled(comCenter && !(comCenter->hostName().isEmpty() && comCenter->hostnameList().isEmpty()));
    fileClear->setEnabled(!fileHistory.isEmpty());
    connect(ipClear, &QPushButton::clicked, this, &SecurityOptions::clearIpHistory);
    connect(fileClear, &QPushButton::clicked, this, &SecurityOptions::clearFileHistory);
}

void SecurityOptions::clearIpHistory()
{
    if (comCenter)
        comCenter->clearHostnameList();
    ipClear->setEnabled(false);
}

void SecurityOptions::clearFileHistory()
{
    fileHistory.clear();
    fileClear->setEnabled(false);
}
