/*
 * Builds the line detector's page: a spin box for the search height, a zoom label, a button that
 * toggles the edge polarity, and the picture with a cross named "line". Each control writes its
 * value straight into the block's atomics and marks the node modified. refresh(1) redraws the
 * button when the block's edge type changed elsewhere.
 */
#include "vision/blocks/dialogs/LineDetectorDialog.h"

#include "programs/canvas/EmbeddedImages.h"
#include "vision/blocks/LineDetector.h"
#include "vision/blocks/dialogs/XKDDrawingObject.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

LineDetectorDialog::LineDetectorDialog(QWidget* view, LineDetector* block)
    : NodeDialog(view, block), XKDDialogHelper(block->imageLink), block(block)
{
    // Index 0 is the rising edge, 1 the falling edge; a picture that fails to load leaves that
    // entry null, and the button then shows text.
    edgePixmaps[0] = EmbeddedImages::pixmap(QStringLiteral("scope_risingedge.png"));
    edgePixmaps[1] = EmbeddedImages::pixmap(QStringLiteral("scope_fallingedge.png"));
}

LineDetectorDialog::~LineDetectorDialog()
{
    detachAndRelease();
}

QWidget* LineDetectorDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    layout->addLayout(row);
    searchHeight = new QSpinBox(page);
    // The search height is at least 1 and at most the detector's maximum.
    searchHeight->setRange(1, LineDetector::maximumSearchHeight);
    searchHeight->setValue(block->searchHeight.load());
    row->addWidget(searchHeight);
    zoomLabel = new QLabel(zoomText(0), page);
    zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    zoomLabel->setLineWidth(1);
    row->addWidget(zoomLabel);
    edgeButton = new QPushButton(page);
    row->addWidget(edgeButton);
    // Needs edgeButton to exist already, since it writes to the button.
    showEdgeType();
    auto* picture = new XKDWidget(page);
    layout->addWidget(picture);
    setWidget(picture);
    int index = -1;
    // Names the picture's cross "line" only when the widget has one; index is its out-parameter.
    if (XKDDrawingObject* cross = picture->drawingObject(XKDDrawingObject::Cross, index))
        cross->setName(QStringLiteral("line"));
    connect(picture, &XKDWidget::imageSizeChanged, this, &LineDetectorDialog::xkdWidgetSizeChanged_Slot);
    connect(this, &NodeDialog::updateCustomWidget, this, &LineDetectorDialog::updateCustomWidget_Slot);
    connect(edgeButton, &QPushButton::clicked, this, &LineDetectorDialog::edgeTypeClicked);
    // valueChanged fires on every change, typed or stepped, so each one is stored at once.
    connect(searchHeight, &QSpinBox::valueChanged, this, &LineDetectorDialog::searchHeightChanged);
    return page;
}

void LineDetectorDialog::showEdgeType()
{
    // Any nonzero edge type counts as falling.
    const int type = block->edgeType.load() != 0 ? 1 : 0;
    if (edgePixmaps[type].isNull()) {
        //: steigende / fallende Flanke
        edgeButton->setText(type == 0 ? tr("rising") : tr("falling"));
    } else {
        edgeButton->setIcon(QIcon(edgePixmaps[type]));
    }
}

void LineDetectorDialog::searchHeightChanged(int value)
{
    block->searchHeight.store(value);
    setNodeModified();
}

void LineDetectorDialog::edgeTypeClicked()
{
    // Toggles 0 to 1 and 1 to 0 through the modulo.
    block->edgeType.store((block->edgeType.load() + 1) % 2);
    showEdgeType();
    setNodeModified();
}

void LineDetectorDialog::refresh(int id)
{
    // Id 1 asks for the controls to be refreshed; the button check covers an update that arrives
    // before the page is built.
    if (id == 1 && edgeButton)
        showEdgeType();
}

void LineDetectorDialog::showZoomText(const QString& text)
{
    if (zoomLabel)
        zoomLabel->setText(text);
}

void LineDetectorDialog::updateCustomWidget_Slot(int id)
{
    routeUpdate(id);
}

void LineDetectorDialog::xkdWidgetSizeChanged_Slot(int percent)
{
    setZoom(percent);
}
