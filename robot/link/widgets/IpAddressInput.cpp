/*
 * Lays out the address label and the combo box, and ties the box's enabled state to ComCenter's
 * signals.
 */
#include "robot/link/widgets/IpAddressInput.h"

#include "robot/link/ComCenter.h"
#include "robot/link/widgets/IpComboBox.h"

#include <QHBoxLayout>
#include <QLabel>

IpAddressInput::IpAddressInput(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    //: IP Adresse:
    layout->addWidget(new QLabel(tr("IP address:"), this));
    box = new IpComboBox(this);
    layout->addWidget(box);
    // Without a ComCenter, as in tests, no signals arrive and the box stays enabled.
    if (comCenter) {
        connect(comCenter, &ComCenter::connecting, this, &IpAddressInput::connecting);
        // retrying is not connected, so during automatic retries the box stays disabled until
        // error or close.
        connect(comCenter, &ComCenter::error, this, &IpAddressInput::idle);
        connect(comCenter, &ComCenter::connectionClosed, this, &IpAddressInput::idle);
    }
}

void IpAddressInput::connecting()
{
    box->setEnabled(false);
}

void IpAddressInput::idle()
{
    box->setEnabled(true);
}
