/*
 * Builds the segment extractor's page: a full-image toggle, a minimum-area spin box, a zoom label,
 * a segment chooser and the picture with a cross named "centerofmass". Every control writes
 * straight into the block and marks the node modified. Choosing a segment requests update 1, and
 * refresh(1) then rebuilds the chooser from the block's current segments.
 */
#include "vision/blocks/dialogs/SegExtractorDialog.h"

#include "programs/canvas/EmbeddedImages.h"
#include "vision/blocks/SegExtractor.h"
#include "vision/blocks/dialogs/XKDDrawingObject.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A 20×20 swatch filled with the colour; crossed ones get two black diagonals and mark empty
// slots.
QIcon swatch(const QColor& colour, bool crossed)
{
    QPixmap picture(20, 20);
    picture.fill(colour);
    if (crossed) {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(3, 3, 17, 17);
        painter.drawLine(3, 17, 17, 3);
    }
    return QIcon(picture);
}

} // namespace

SegExtractorDialog::SegExtractorDialog(QWidget* view, SegExtractor* block)
    : NodeDialog(view, block), XKDDialogHelper(block->imageLink), block(block)
{
}

SegExtractorDialog::~SegExtractorDialog()
{
    detachAndRelease();
}

QWidget* SegExtractorDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    layout->addLayout(row);
    fullImage = new QPushButton(page);
    fullImage->setCheckable(true);
    const QPixmap camera = EmbeddedImages::pixmap(QStringLiteral("camera.png"));
    // A style icon while the picture set lacks the camera.
    fullImage->setIcon(camera.isNull() ? style()->standardIcon(QStyle::SP_DesktopIcon) : QIcon(camera));
    // The icon button has a fixed 28×28 size.
    fullImage->setFixedSize(28, 28);
    // Set before the toggled signal is connected, so building the page does not store the value
    // again or mark the node modified.
    fullImage->setChecked(block->fullImageShown.load());
    fullImage->setToolTip(tr("Show full image"));
    row->addWidget(fullImage);
    minArea = new QSpinBox(page);
    // The minimum area runs from 0 to 5000 in steps of 50.
    minArea->setRange(0, 5000);
    minArea->setSingleStep(50);
    minArea->setValue(block->minSegmentArea.load());
    row->addWidget(minArea);
    zoomLabel = new QLabel(zoomText(0), page);
    zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    zoomLabel->setLineWidth(1);
    row->addWidget(zoomLabel);
    segmentBox = new QComboBox(page);
    row->addWidget(segmentBox);
    fillSegmentBox();
    auto* picture = new XKDWidget(page);
    // The picture starts in the mode that matches the stored toggle: the full image or the
    // selected region only.
    picture->setRenderMode(block->fullImageShown.load() ? XKDWidget::ImageMode : XKDWidget::SelectedRegionMode);
    layout->addWidget(picture);
    setWidget(picture);
    int index = -1;
    if (XKDDrawingObject* cross = picture->drawingObject(XKDDrawingObject::Cross, index))
        cross->setName(QStringLiteral("centerofmass"));
    connect(picture, &XKDWidget::imageSizeChanged, this, &SegExtractorDialog::xkdWidgetSizeChanged_Slot);
    connect(this, &NodeDialog::updateCustomWidget, this, &SegExtractorDialog::updateCustomWidget_Slot);
    connect(fullImage, &QPushButton::toggled, this, &SegExtractorDialog::showFullImageToggle);
    connect(segmentBox, &QComboBox::activated, this, &SegExtractorDialog::segmentSelected);
    connect(minArea, &QSpinBox::valueChanged, this, &SegExtractorDialog::minSegmentAreaChanged);
    return page;
}

void SegExtractorDialog::fillSegmentBox()
{
    // Item 0 is "none", and items 1 to offeredSegments follow, so item index = segment index + 1.
    segmentBox->clear();
    //: keines
    segmentBox->addItem(tr("none"));
    // Works on a copy of the block's list, so the loop runs over a fixed snapshot.
    const SegmentList segments = block->segments();
    auto segment = segments.begin();
    // For example, with two segments found and four offered, the items are none, the two segments
    // with their mean colours, then crossed swatches numbered 3 and 4.
    for (int i = 1; i <= offeredSegments; ++i) {
        if (segment != segments.end()) {
            const auto colour = segment->meanColor();
            // The first three channels of the mean colour are used as red, green and blue.
            segmentBox->addItem(swatch(QColor(colour[0], colour[1], colour[2]), false),
                                QString::fromLatin1(segment->name().c_str()));
            ++segment;
        } else {
            segmentBox->addItem(swatch(Qt::white, true), QString::number(i));
        }
    }
    // A selected segment of -1 selects "none"; the index is only set when it differs.
    if (segmentBox->currentIndex() != block->selectedSegment() + 1)
        segmentBox->setCurrentIndex(block->selectedSegment() + 1);
}

void SegExtractorDialog::showFullImageToggle(bool on)
{
    block->fullImageShown.store(on);
    if (XKDWidget* picture = widget()) {
        picture->setRenderMode(on ? XKDWidget::ImageMode : XKDWidget::SelectedRegionMode);
        picture->update();
    }
    setNodeModified();
}

void SegExtractorDialog::segmentSelected(int index)
{
    // Index -1 comes from an empty box; choosing the segment already selected does nothing.
    if (index < 0 || index - 1 == block->selectedSegment())
        return;
    block->setSelectedSegment(index - 1);
    setNodeModified();
    // Refreshes the chooser through the block's update event, which calls refresh(1) on the dialog
    // open at that time.
    requestUpdate(1);
}

void SegExtractorDialog::minSegmentAreaChanged(int value)
{
    block->minSegmentArea.store(value);
    setNodeModified();
}

void SegExtractorDialog::refresh(int id)
{
    // The box check covers an update that arrives before the page is built.
    if (id == 1 && segmentBox)
        fillSegmentBox();
}

void SegExtractorDialog::showZoomText(const QString& text)
{
    if (zoomLabel)
        zoomLabel->setText(text);
}

void SegExtractorDialog::updateCustomWidget_Slot(int id)
{
    routeUpdate(id);
}

void SegExtractorDialog::xkdWidgetSizeChanged_Slot(int percent)
{
    setZoom(percent);
}
