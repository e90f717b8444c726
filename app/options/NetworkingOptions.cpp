/*
 * Options page with one spin box for the communication centre's image server port. Each change is
 * written to the centre at once, so apply has nothing left to do.
 */
#include "app/options/NetworkingOptions.h"

#include "app/options/OptionsLayout.h"
#include "robot/link/ComCenter.h"

#include <QSpinBox>
#include <QVBoxLayout>

NetworkingOptions::NetworkingOptions(QWidget* parent) : QWidget(parent), imagePort(new QSpinBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);
    imagePort->setRange(1, 65535);
    labelledRow(this, layout, tr("Image server port"), imagePort);
    layout->addStretch(10);
    if (comCenter) {
        imagePort->setValue(comCenter->imagePort());
        // The box is disabled if a connection is already up when the page is built.
        imagePort->setEnabled(!comCenter->isConnected());
    }
    connect(imagePort, &QSpinBox::valueChanged, this, &NetworkingOptions::on_imagePortValueChanged);
}

void NetworkingOptions::on_imagePortValueChanged(int port)
{
    if (comCenter)
        comCenter->setImagePort(port);
}
