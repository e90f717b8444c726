/*
 * Builds the camera block's page: a zoom label, a colour box, a size box and the live picture.
 * Colour choices stay with this block. Size choices are written into the block and then sent to
 * the hub, which stores them, sends them to the robot and passes them on to every other open
 * camera dialog; incoming values update both the block and the size box.
 */
#include "vision/blocks/dialogs/CameraDialog.h"

#include "vision/blocks/Camera.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CameraDialog::CameraDialog(QWidget* view, Camera* block)
    : NodeDialog(view, block), XKDDialogHelper(block->imageLink), camera(block)
{
}

CameraDialog::~CameraDialog()
{
    // Detaches from the image link before the widgets go, so the image thread stops reaching this
    // dialog.
    detachAndRelease();
}

QWidget* CameraDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    layout->addLayout(row);
    zoomLabel = new QLabel(zoomText(100), page);
    zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    zoomLabel->setLineWidth(1);
    // The dialog is sized once, from this row: room for a three-digit zoom keeps the choices
    // beside it whole when the first picture's zoom is shown.
    zoomLabel->setMinimumWidth(zoomLabel->sizeHint().width());
    // After sizing, the label shows the zoom text for zero until a picture arrives.
    zoomLabel->setText(zoomText(0));
    row->addWidget(zoomLabel);
    colorBox = new QComboBox(page);
    //: Farbraum
    colorBox->setToolTip(tr("Colorspace"));
    colorBox->addItems({QStringLiteral("RGB"), QStringLiteral("YCbCr"), QStringLiteral("HSV"), QStringLiteral("HLS")});
    // The box index is the block's colour format number, so the items must stay in the order RGB,
    // YCbCr, HSV, HLS.
    colorBox->setCurrentIndex(camera->colorFormat());
    row->addWidget(colorBox);
    sizeBox = new QComboBox(page);
    //: Größe
    sizeBox->setToolTip(tr("Size"));
    sizeBox->addItems({QStringLiteral("320x240"), QStringLiteral("640x480")});
    // Index 0 is 320×240 and 1 is 640×480, matching CameraParameters::imageSize.
    sizeBox->setCurrentIndex(camera->cameraParameters.imageSize);
    row->addWidget(sizeBox);
    auto* picture = new XKDWidget(page);
    layout->addWidget(picture);
    setWidget(picture);
    connect(colorBox, &QComboBox::activated, this, &CameraDialog::colorComboBoxActivated);
    connect(sizeBox, &QComboBox::activated, this, &CameraDialog::sizeComboBoxActivated);
    connect(picture, &XKDWidget::imageSizeChanged, this, &CameraDialog::xkdWidgetSizeChanged_Slot);
    connect(this, &NodeDialog::updateCustomWidget, this, &CameraDialog::updateCustomWidget_Slot);
    // Two-way link with the hub: its broadcasts reach this dialog, and this dialog's signal
    // reaches the hub's slot, which stores, sends and re-broadcasts.
    connect(&CameraCenter::current(), &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
    connect(this, &CameraDialog::parameterChanged, &CameraCenter::current(), &CameraCenter::parameterChanged_Slot);
    return page;
}

void CameraDialog::showZoomText(const QString& text)
{
    if (zoomLabel)
        zoomLabel->setText(text);
}

void CameraDialog::updateCustomWidget_Slot(int id)
{
    routeUpdate(id);
}

void CameraDialog::xkdWidgetSizeChanged_Slot(int percent)
{
    setZoom(percent);
}

void CameraDialog::parameterChanged_Slot(const CameraParameters& parameters)
{
    // setCurrentIndex does not emit activated, so taking over a value from another dialog does not
    // broadcast it again.
    camera->cameraParameters = parameters;
    if (sizeBox)
        sizeBox->setCurrentIndex(parameters.imageSize);
}

// The dialog that made the change does not receive its own broadcast.
void CameraDialog::broadcast()
{
    CameraCenter& center = CameraCenter::current();
    // While this dialog is disconnected, a direct call into the hub re-broadcasts to every other
    // dialog but not to this one; the connection is restored afterwards.
    disconnect(&center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
    emit parameterChanged(camera->cameraParameters);
    connect(&center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
}

void CameraDialog::sizeComboBoxActivated(int index)
{
    // The new size goes into the block first, because the broadcast sends the block's parameters.
    camera->cameraParameters.imageSize = index;
    setNodeModified();
    broadcast();
}

void CameraDialog::colorComboBoxActivated(int index)
{
    // A colour format belongs to this block alone and is not broadcast.
    camera->setColorFormat(index);
    setNodeModified();
}
