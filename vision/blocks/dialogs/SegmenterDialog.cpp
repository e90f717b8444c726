/*
 * The segmenter block's dialog page. It shows a picture with freeze, segmented view, zoom and edit
 * controls, plus a side panel that can be opened to select a region on the frozen image and manage
 * the block's list of colour classes. Every change to that list goes through
 * block->changeSegments, marks the node modified and rebuilds the list widget, which also asks for
 * resegmentation and a repaint. While freeze is set, updateEvent skips new images, so the shown
 * image stays still for teaching. A double click opens SegmentViewDialog, and its edits are
 * written back to the row remembered at opening.
 */
#include "vision/blocks/dialogs/SegmenterDialog.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDWorkImage.h"
#include "programs/canvas/EmbeddedImages.h"
#include "vision/blocks/Segmenter.h"
#include "vision/blocks/dialogs/SegmentViewDialog.h"
#include "vision/blocks/dialogs/XKDDoRubberBand.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The block picture, or a style icon while the picture set lacks it.
QIcon pictureOr(const QString& name, QStyle::StandardPixmap fallback)
{
    // A null pixmap means the embedded picture is missing, so the current style's standard icon is
    // used in its place.
    const QPixmap picture = EmbeddedImages::pixmap(name);
    return picture.isNull() ? QApplication::style()->standardIcon(fallback) : QIcon(picture);
}

} // namespace

// The helper is tied to the block's image link here. It is only attached to that link later, when
// createCustomWidget calls setWidget.
SegmenterDialog::SegmenterDialog(QWidget* view, Segmenter* block)
    : NodeDialog(view, block), XKDDialogHelper(block->imageLink), block(block)
{
}

SegmenterDialog::~SegmenterDialog()
{
    // Detaching first stops the image thread from reaching the helper while this dialog's members
    // are destroyed.
    detachAndRelease();
}

QPushButton* SegmenterDialog::addToolButton(QLayout* layout, const QString& text, const QString& icon,
                                            const QString& tip, bool toggle, QStyle::StandardPixmap fallback)
{
    // The button takes the layout's widget as parent, so the layout must already sit under a
    // widget when this is called.
    auto* button = new QPushButton(text, layout->parentWidget());
    if (!icon.isEmpty())
        button->setIcon(pictureOr(icon, fallback));
    button->setFixedSize(28, 28);
    button->setCheckable(toggle);
    button->setToolTip(tip);
    layout->addWidget(button);
    return button;
}

QWidget* SegmenterDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setMinimumSize(180, 195);
    mainRow = new QHBoxLayout(page);
    mainRow->setContentsMargins(3, 3, 3, 3);
    mainRow->setSpacing(3);
    auto* left = new QVBoxLayout;
    mainRow->addLayout(left, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    left->addLayout(row);
    freeze =
        addToolButton(row, QString(), QStringLiteral("camera.png"), tr("Freeze image"), true, QStyle::SP_MediaPause);
    segmented = addToolButton(row, QString(), QStringLiteral("segmenter.png"), tr("Segmented image"), true,
                              QStyle::SP_FileDialogDetailedView);
    // zoomText(0) gives "---" until the picture reports a zoom.
    zoomLabel = new QLabel(zoomText(0), page);
    zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    zoomLabel->setLineWidth(1);
    row->addWidget(zoomLabel);
    row->addStretch();
    edit = addToolButton(row, QString(), QStringLiteral("extension_big_right.png"), tr("Edit segmentation..."), false,
                         QStyle::SP_ArrowRight);
    auto* picture = new XKDWidget(page);
    left->addWidget(picture);
    // setWidget attaches the helper to the block's link, so from here on images can be handed
    // over.
    setWidget(picture);
    // The panel has to be built here, because it creates rectangle and circle, which the next
    // lines use.
    panel = createSegmentPanel(page);
    // The freeze state is restored from the block. The selection buttons work only on a frozen
    // image, since teachFromSelection refuses unless freeze is set.
    const bool frozen = block->freeze.load();
    freeze->setChecked(frozen);
    rectangle->setEnabled(frozen);
    circle->setEnabled(frozen);
    connect(freeze, &QPushButton::toggled, this, &SegmenterDialog::stillImageToggle);
    connect(segmented, &QPushButton::toggled, this, &SegmenterDialog::segmentedViewToggle);
    connect(edit, &QPushButton::clicked, this, &SegmenterDialog::editSegments);
    connect(picture, &XKDWidget::imageSizeChanged, this, &SegmenterDialog::xkdWidgetSizeChanged_Slot);
    // Update id 0 shows a newly handed image, and any other id goes to refresh.
    connect(this, &NodeDialog::updateCustomWidget, this, &SegmenterDialog::updateCustomWidget_Slot);
    // The page is sized from its layout after this, so an open panel needs no resize here.
    openSegmentPanel(block->editSegmentsShown.load());
    // Fills the list and sets the delete, up and down buttons for the current row, or for no row.
    updateSegmentList();
    return page;
}

QWidget* SegmenterDialog::createSegmentPanel(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* columns = new QHBoxLayout(box);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(3);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    columns->addLayout(buttons);
    rectangle = addToolButton(buttons, QString(), QStringLiteral("selection_rect.png"), tr("Rectangle selection"), true,
                              QStyle::SP_TitleBarMaxButton);
    circle = addToolButton(buttons, QString(), QStringLiteral("selection_circle.png"), tr("Circle selection"), true,
                           QStyle::SP_DialogResetButton);
    add = addToolButton(buttons, QStringLiteral("->"), QString(), tr("Add segment"), false);
    remove = addToolButton(buttons, QStringLiteral("<-"), QString(), tr("Delete segment"), false);
    up = addToolButton(buttons, QStringLiteral("U"), QString(), tr("Move segment up"), false);
    down = addToolButton(buttons, QStringLiteral("D"), QString(), tr("Move segment down"), false);
    buttons->addStretch();
    list = new QListWidget(box);
    list->setFixedWidth(90);
    list->setMinimumHeight(50);
    list->setMaximumHeight(500);
    list->setIconSize(QSize(20, 20));
    // With this policy a right click on the list shows the merge action added below.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* merge = new QAction(tr("Add selection to segment"), list);
    list->addAction(merge);
    columns->addWidget(list);
    // These buttons stay disabled until segmentHighlighted sees a current row.
    remove->setEnabled(false);
    up->setEnabled(false);
    down->setEnabled(false);
    connect(rectangle, &QPushButton::toggled, this, &SegmenterDialog::segSelectRectToggle);
    connect(circle, &QPushButton::toggled, this, &SegmenterDialog::segSelectCircleToggle);
    connect(add, &QPushButton::clicked, this, &SegmenterDialog::addSegment);
    connect(remove, &QPushButton::clicked, this, &SegmenterDialog::deleteSegment);
    connect(up, &QPushButton::clicked, this, &SegmenterDialog::upSegment);
    connect(down, &QPushButton::clicked, this, &SegmenterDialog::downSegment);
    connect(merge, &QAction::triggered, this, &SegmenterDialog::mergeSegment);
    connect(list, &QListWidget::currentRowChanged, this, &SegmenterDialog::segmentHighlighted);
    connect(list, &QListWidget::itemDoubleClicked, this, &SegmenterDialog::segmentDblClicked);
    return box;
}

// The panel is part of the page's layout only while open; the block keeps the state for
// the next dialog and the program file.
void SegmenterDialog::openSegmentPanel(bool open)
{
    // The state is written before any layout change, so a later dialog starts with the panel in
    // the same state.
    block->editSegmentsShown.store(open);
    edit->setIcon(pictureOr(open ? QStringLiteral("extension_big_left.png") : QStringLiteral("extension_big_right.png"),
                            open ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    if (open) {
        // The panel joins mainRow to the right of the picture column, which keeps its stretch of
        // 1.
        mainRow->addWidget(panel);
        panel->show();
    } else {
        mainRow->removeWidget(panel);
        panel->hide();
    }
}

void SegmenterDialog::editSegments()
{
    // The new state is the opposite of the one stored in the block.
    const bool open = !block->editSegmentsShown.load();
    // An open panel has its laid-out width; a closed one only its hint.
    const int panelWidth = open ? panel->sizeHint().width() : panel->width();
    openSegmentPanel(open);
    setNodeModified();
    QWidget* page = pageWidget(CustomPage);
    // With no page, the state and the panel have already changed, and only the resizing is
    // skipped.
    if (!page)
        return;
    // The image keeps its size: the page grows or shrinks by the panel and the spacing.
    const int width = page->width() + (open ? panelWidth + 3 : -(panelWidth + 3));
    // Activating both layouts recomputes the minimum size with or without the panel, so a closed
    // page can shrink below the old minimum.
    mainRow->activate();
    page->layout()->activate();
    page->setMinimumSize(page->layout()->minimumSize());
    page->resize(std::max(width, page->minimumWidth()), page->height());
    showPage(CustomPage); // the dialog takes the page's new size and minimum
}

void SegmenterDialog::showZoomText(const QString& text)
{
    if (zoomLabel)
        zoomLabel->setText(text);
}

void SegmenterDialog::updateEvent(int id)
{
    // While frozen, the shown image is kept for selection, and a newly handed image stays pending
    // until the next one replaces it.
    if (block->freeze.load())
        return;
    XKDDialogHelper::updateEvent(id);
    resegmentNeeded = false; // a new image arrives segmented by the block
}

void SegmenterDialog::updateCustomWidget_Slot(int id)
{
    routeUpdate(id);
}

void SegmenterDialog::xkdWidgetSizeChanged_Slot(int percent)
{
    setZoom(percent);
}

void SegmenterDialog::stillImageToggle(bool on)
{
    rectangle->setEnabled(on);
    circle->setEnabled(on);
    // The selection band is visible only on a frozen image, and a hidden band keeps its index for
    // the next freeze.
    if (selectionIndex != -1 && widget())
        widget()->setObjectVisible(selectionIndex, on);
    block->freeze.store(on);
}

void SegmenterDialog::segmentedViewToggle(bool on)
{
    // The flag gates resegmentation in refreshView, so the classes are applied only while the
    // segmented rendering is on.
    segmentedView = on;
    widget()->setRenderMode(on ? XKDWidget::AllRegionsMode : XKDWidget::ImageMode);
    refreshView();
}

// First tries to set the shape on the rubber band found at selectionIndex. If there is none, or
// setShape refuses, that band is deleted, selectionIndex is reset to -1, the band is fetched again
// and the shape is tried once more. Returns whether a band took the shape.
bool SegmenterDialog::setSelectionShape(int shape)
{
    XKDWidget* picture = widget();
    auto* band = static_cast<XKDDoRubberBand*>(picture->drawingObject(XKDDrawingObject::RubberBand, selectionIndex));
    if (band && band->setShape(shape))
        return true;
    picture->deleteObject(band);
    selectionIndex = -1;
    band = static_cast<XKDDoRubberBand*>(picture->drawingObject(XKDDrawingObject::RubberBand, selectionIndex));
    return band && band->setShape(shape);
}

void SegmenterDialog::segSelectRectToggle(bool on)
{
    // Unchecking circle runs segSelectCircleToggle(false), which sets NoShape first. The line
    // below then sets the rectangle, so the two buttons never both apply.
    if (on)
        circle->setChecked(false);
    setSelectionShape(on ? XKDDoRubberBand::Rectangle : XKDDoRubberBand::NoShape);
}

void SegmenterDialog::segSelectCircleToggle(bool on)
{
    if (on)
        rectangle->setChecked(false);
    setSelectionShape(on ? XKDDoRubberBand::Circle : XKDDoRubberBand::NoShape);
}

bool SegmenterDialog::teachFromSelection(SegmentDescription& segment) const
{
    const ImageHandle shown = displayedImage();
    // Teaching needs a shown image and freeze on. Otherwise the caller's segment stays untouched
    // and false is returned.
    if (shown.isNone() || !block->freeze.load())
        return false;
    // The band's teach fills segment from the pixels of the shown image inside the selection.
    auto* band = static_cast<XKDDoRubberBand*>(widget()->objectOfType(XKDDrawingObject::RubberBand));
    const XKDImage* image = ImagePool::global()->image(shown);
    return band && image && band->teach(*image, segment);
}

void SegmenterDialog::addSegment()
{
    SegmentDescription segment;
    if (!teachFromSelection(segment))
        return;
    // fetch_add returns the counter before it advances, so a counter of 4 names this class "4" and
    // the next one "5". Numbers are not reused after a delete.
    segment.setName(QString::number(block->nextSegmentNumber.fetch_add(1)).toStdString());
    block->changeSegments([&segment](SegmentList& segments) { segments.push_back(segment); });
    setNodeModified();
    // Rebuilding the list clears the current row, so after an add no class is selected.
    updateSegmentList();
}

void SegmenterDialog::mergeSegment()
{
    const int row = list->currentRow();
    SegmentDescription taught;
    // Merging needs both a current row and a selection that teaches.
    if (row < 0 || !teachFromSelection(taught))
        return;
    block->changeSegments([row, &taught](SegmentList& segments) {
        // segmentAt returns end for a row outside the list, and in that case nothing changes.
        const auto at = segmentAt(segments, row);
        if (at != segments.end())
            at->mergeValues(taught);
    });
    setNodeModified();
    updateSegmentList(row);
}

void SegmenterDialog::deleteSegment()
{
    const int row = list->currentRow();
    if (row < 0)
        return;
    block->changeSegments([row](SegmentList& segments) {
        const auto at = segmentAt(segments, row);
        if (at != segments.end())
            segments.erase(at);
    });
    setNodeModified();
    updateSegmentList();
}

void SegmenterDialog::upSegment()
{
    const int row = list->currentRow();
    // Row 0 cannot move up, and -1 means no row is current.
    if (row < 1)
        return;
    block->changeSegments([row](SegmentList& segments) { swapSegments(segments, row, row - 1); });
    setNodeModified();
    // The selection follows the moved class to its new row.
    updateSegmentList(row - 1);
}

void SegmenterDialog::downSegment()
{
    const int row = list->currentRow();
    // The last row, count minus 1, cannot move down.
    if (row < 0 || row >= list->count() - 1)
        return;
    block->changeSegments([row](SegmentList& segments) { swapSegments(segments, row, row + 1); });
    setNodeModified();
    updateSegmentList(row + 1);
}

void SegmenterDialog::segmentHighlighted(int row)
{
    // For example, with 3 rows: row 0 enables delete and down only, row 2 enables delete and up,
    // and -1 disables all three.
    remove->setEnabled(row != -1);
    up->setEnabled(row > 0);
    down->setEnabled(row != -1 && row != list->count() - 1);
}

void SegmenterDialog::segmentDblClicked()
{
    const int row = list->currentRow();
    // The list is copied, so the view edits its own description rather than the block's.
    const SegmentList segments = block->segments();
    // exec runs a local event loop, so another double click can arrive here. The openView check
    // ignores it while a view is open.
    if (row < 0 || row >= int(segments.size()) || openView)
        return;
    // With no parent the view opens as its own window.
    SegmentViewDialog view(nullptr, *std::next(segments.begin(), row));
    openView = &view;
    editedRow = row; // edits go to this segment whatever row is current later
    connect(&view, &SegmentViewDialog::segmentChanged, this, &SegmenterDialog::segmentEdited);
    view.setModal(false);
    // exec blocks until the view closes. The view lives on the stack, so openView and editedRow
    // must be cleared right after.
    view.exec();
    openView = nullptr;
    editedRow = -1;
}

void SegmenterDialog::segmentEdited()
{
    // A signal that arrives with no open view, or with no row, changes nothing.
    if (!openView || editedRow < 0)
        return;
    const SegmentDescription edited = openView->segment();
    const int row = editedRow;
    // Each change replaces the whole class at editedRow with the view's working copy.
    block->changeSegments([row, &edited](SegmentList& segments) {
        const auto at = segmentAt(segments, row);
        if (at != segments.end())
            *at = edited;
    });
    setNodeModified();
    // The frozen image is segmented again with the edited class and repainted.
    resegmentNeeded = true;
    refreshView();
}

void SegmenterDialog::updateSegmentList(int currentRow)
{
    list->clear();
    for (const SegmentDescription& segment : block->segments()) {
        // The 20 by 20 swatch matches the list's icon size and shows the class's mean colour.
        QPixmap swatch(20, 20);
        const auto colour = segment.meanColor();
        swatch.fill(QColor(colour[0], colour[1], colour[2]));
        list->addItem(new QListWidgetItem(QIcon(swatch), QString::fromLatin1(segment.name().c_str())));
    }
    // The default of -1 leaves no current row after the clear.
    if (currentRow >= 0)
        list->setCurrentRow(currentRow);
    // The buttons are updated here directly, so they follow the rebuilt list even when no row
    // becomes current.
    segmentHighlighted(list->currentRow());
    // Any change to the list makes the shown segmentation out of date.
    resegmentNeeded = true;
    refreshView();
}

// The frozen image is segmented again with the changed classes, in the camera's channel order.
void SegmenterDialog::refreshView()
{
    const ImageHandle shown = displayedImage();
    // Resegmentation waits until the segmented view is on and an image is shown. Until then,
    // resegmentNeeded stays set.
    if (resegmentNeeded && segmentedView && !shown.isNone()) {
        if (auto* image = dynamic_cast<XKDWorkImage*>(ImagePool::global()->image(shown))) {
            // takePending swapped the work image into display byte order, so it is swapped back
            // before segmenting and swapped again after. Images that are not work images keep the
            // flag set.
            image->swapRedBlue();
            block->segment(*image);
            image->swapRedBlue();
            resegmentNeeded = false;
        }
    }
    // The repaint happens whether or not resegmentation ran.
    if (widget())
        widget()->update();
}
