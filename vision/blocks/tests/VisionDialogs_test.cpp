// The vision blocks' dialogs on live frames: the image widget's fit and zoom, teaching and
// editing colour classes, the camera settings broadcast, the extractor's controls, balanced
// pool images, and a picture of every dialog.
#include "vision/blocks/tests/vision_helper.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDImage.h"
#include "vision/blocks/Camera.h"
#include "vision/blocks/LineDetector.h"
#include "vision/blocks/SegExtractor.h"
#include "vision/blocks/Segmenter.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/dialogs/CameraDialog.h"
#include "vision/blocks/dialogs/LineDetectorDialog.h"
#include "vision/blocks/dialogs/SegExtractorDialog.h"
#include "vision/blocks/dialogs/SegmentViewDialog.h"
#include "vision/blocks/dialogs/SegmenterDialog.h"
#include "vision/blocks/dialogs/XKDDialogHelper.h"
#include "vision/blocks/dialogs/XKDDoRubberBand.h"
#include "vision/blocks/dialogs/XKDSegmentView.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include "programs/documents/State.h"
#include "tools/kdwrun/CameraHook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace visiontest;

namespace {

// Kinds taken from the block classes, used to find each block and open its dialog.
constexpr unsigned short cameraKind = Camera::maintype;
constexpr unsigned short segmenterKind = Segmenter::maintype;
constexpr unsigned short extractorKind = SegExtractor::maintype;
constexpr unsigned short detectorKind = LineDetector::maintype;

// Segmenter parameters with no stored classes.
QString noSegments()
{
    return param(QStringLiteral("numberSegments"), QStringLiteral("0"));
}

using VisionDialogs = VisionHarness;

} // namespace

TEST(XKDWidgetFit, KeepsTheAspectAndCentresTheImage)
{
    // Each case: widget size, image width and height, the rectangle fitImage must return and the
    // scale it must write.
    struct Case
    {
        QSize widget;
        int iw, ih;
        QRect shown;
        float scale;
    };
    // The scale is the smaller of widget width over image width and widget height over image
    // height, and the image is centred along the other axis; e.g. 300 x 300 with 640 x 480 gives
    // scale 0.46875, height 225 and top (300 - 225) / 2 = 37.5 cut to 37, and 200 x 100 with 640 x
    // 480 gives width 133.33, left 33, so columns 33 to 165.
    const Case cases[] = {
        {QSize(320, 240), 320, 240, QRect(0, 0, 320, 240), 1.0f},
        {QSize(400, 240), 320, 240, QRect(40, 0, 320, 240), 1.0f},
        {QSize(320, 400), 320, 240, QRect(0, 80, 320, 240), 1.0f},
        {QSize(160, 120), 640, 480, QRect(0, 0, 160, 120), 0.25f},
        {QSize(300, 300), 640, 480, QRect(0, 37, 300, 225), 300.0f / 640.0f},
        {QSize(400, 400), 320, 240, QRect(QPoint(0, 50), QPoint(399, 349)), 1.25f},
        {QSize(200, 100), 640, 480, QRect(QPoint(33, 0), QPoint(165, 99)), 100.0f / 480.0f},
    };
    for (const Case& c : cases) {
        float scale = 0;
        // fitImage writes the scale through its last argument, which starts at 0 so that a missing
        // write shows.
        EXPECT_EQ(XKDWidget::fitImage(c.widget, c.iw, c.ih, scale), c.shown)
            << c.widget.width() << "x" << c.widget.height();
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST(XKDDialogHelperZoom, ShowsDashesWithoutAScale)
{
    // A zoom of 0 means no scale is known and shows dashes; any other value shows as a percentage.
    EXPECT_EQ(XKDDialogHelper::zoomText(0), QStringLiteral("---"));
    EXPECT_EQ(XKDDialogHelper::zoomText(100), QStringLiteral("100 %"));
    EXPECT_EQ(XKDDialogHelper::zoomText(75), QStringLiteral("75 %"));
}

TEST_F(VisionDialogs, WidgetReportsTheZoomOfTheShownImage)
{
    useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"));
    load(everyBlockProgram(noSegments()));
    auto* dialog = open<CameraDialog>(cameraKind);
    ASSERT_NE(dialog, nullptr);
    // Two cycles give the camera dialog an image to display; its pool image is then shown in a
    // bare widget.
    cycle(2);
    XKDImage* image = pool->image(dialog->displayedImage());
    ASSERT_NE(image, nullptr);
    XKDWidget picture;
    int percent = -1;
    // imageSizeChanged reports the zoom in percent, and the lambda keeps the latest value.
    QObject::connect(&picture, &XKDWidget::imageSizeChanged, [&percent](int value) { percent = value; });
    picture.resize(320, 240);
    picture.show();
    picture.setImage(image);
    EXPECT_EQ(picture.imageRect(), QRect(0, 0, 320, 240));
    EXPECT_EQ(percent, 100);
    // 160 x 200 halves the scale: the image shows 160 x 120 with top (200 - 120) / 2 = 40; the
    // resize reaches the widget through events, hence processEvents before the checks.
    picture.resize(160, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(picture.imageRect(), QRect(0, 40, 160, 120));
    EXPECT_EQ(percent, 50);
    // Widget (80, 100) maps back to ((80 - 0) / 0.5, (100 - 40) / 0.5) = (160, 120).
    EXPECT_EQ(picture.toImage(QPoint(80, 100)), QPoint(160, 120));
    picture.clearImage();
}

// The segmenter's dialog on the red-patch frame, two image cycles in.
class SegmenterOnPatch : public VisionHarness
{
protected:
    // The frame and a program of every block without classes are loaded and the dialog is opened;
    // only then do two cycles run, so the open dialog has an image.
    void SetUp() override
    {
        VisionHarness::SetUp();
        useFrame(patch.frame().jpeg());
        load(everyBlockProgram(noSegments()));
        segmenter = static_cast<Segmenter*>(block(segmenterKind));
        dialog = open<SegmenterDialog>(segmenterKind);
        ASSERT_NE(dialog, nullptr);
        cycle(2);
    }

    // Freezes the image and spans nothing yet with a rectangle selection.
    XKDDoRubberBand* freezeAndSelectRectangle()
    {
        dialog->freezeButton()->click();
        dialog->rectangleButton()->click();
        return static_cast<XKDDoRubberBand*>(dialog->widget()->objectOfType(XKDDrawingObject::RubberBand));
    }

    // Scale 1 patch frame; its left, top and size place the selections below.
    const PatchFrame patch {1};
    Segmenter* segmenter = nullptr;
    SegmenterDialog* dialog = nullptr;
};

TEST_F(SegmenterOnPatch, TeachesDeletesAndReordersOnAFrozenImage)
{
    EXPECT_FALSE(dialog->rectangleButton()->isEnabled()) << "no selection before the image is frozen";
    auto* band = freezeAndSelectRectangle();
    EXPECT_TRUE(segmenter->freeze.load());
    EXPECT_TRUE(dialog->rectangleButton()->isChecked());
    ASSERT_NE(band, nullptr);
    // Spanned from the patch corner plus 8 to plus 40 on both axes; the class taught from it must
    // come out red.
    band->span(QPoint(patch.left() + 8, patch.top() + 8), QPoint(patch.left() + 40, patch.top() + 40));
    dialog->resize(460, 380);
    render(dialog, QStringLiteral("segmenter-selection"));
    // Each addSegment teaches the spanned area as a new class; the first is named 1 and the second
    // 2.
    dialog->addSegment();
    band->span(QPoint(8, 8), QPoint(40, 40)); // the background
    dialog->addSegment();
    ASSERT_EQ(dialog->segmentList()->count(), 2);
    EXPECT_EQ(dialog->segmentList()->item(0)->text(), QStringLiteral("1"));
    SegmentList segments = segmenter->segments();
    const auto red = segments.front().meanColor();
    // Red as channel 0 above 200 and channel 2 below 60.
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[2], 60);

    // The frozen image keeps its place in the dialog while the block segments on.
    const ImageHandle shown = dialog->displayedImage();
    cycle(2);
    EXPECT_EQ(dialog->displayedImage(), shown);

    // Reorder: the background class moves to the top; the extractor follows the list.
    dialog->segmentList()->setCurrentRow(1);
    // Row 1 is the last row, so its down button is disabled.
    EXPECT_FALSE(dialog->downButton()->isEnabled());
    dialog->upButton()->click();
    EXPECT_EQ(dialog->segmentList()->currentRow(), 0);
    EXPECT_EQ(dialog->segmentList()->item(0)->text(), QStringLiteral("2"));
    // The extractor holds its own list, which must follow the reorder: two classes with the
    // background first.
    auto* extractor = static_cast<SegExtractor*>(block(extractorKind));
    EXPECT_EQ(extractor->segmentCount(), 2);
    EXPECT_EQ(extractor->segments().front().name(), "2");

    // Deleting row 0 removes the background class, leaving class 1 in both the segmenter and the
    // extractor.
    dialog->segmentList()->setCurrentRow(0);
    dialog->deleteButton()->click();
    ASSERT_EQ(dialog->segmentList()->count(), 1);
    EXPECT_EQ(segmenter->segments().front().name(), "1");
    EXPECT_EQ(extractor->segmentCount(), 1);

    // Unfrozen: the selection cannot be drawn and teaching does nothing.
    dialog->freezeButton()->click();
    EXPECT_FALSE(dialog->rectangleButton()->isEnabled());
    dialog->addSegment();
    EXPECT_EQ(segmenter->segments().size(), 1u);
}

TEST_F(VisionDialogs, SegmentPanelFoldsOutAndComesBackOpen)
{
    load(everyBlockProgram(noSegments()));
    auto* segmenter = static_cast<Segmenter*>(block(segmenterKind));
    auto* dialog = open<SegmenterDialog>(segmenterKind);
    ASSERT_NE(dialog, nullptr);
    // A fresh block opens with the panel hidden; the width without the panel is kept for the last
    // check.
    EXPECT_TRUE(dialog->segmentPanel()->isHidden()) << "a new block starts with the panel closed";
    const int closedWidth = dialog->width();
    // The edit button shows the panel and records that in the block, both as editSegmentsShown and
    // as the stored parameter value 1.
    dialog->editButton()->click();
    EXPECT_TRUE(segmenter->editSegmentsShown.load());
    EXPECT_FALSE(dialog->segmentPanel()->isHidden());
    EXPECT_GE(dialog->width(), closedWidth + dialog->segmentPanel()->width()) << "the image keeps its size";
    EXPECT_TRUE(segmenter->parameters().value(QStringLiteral("editSegmentsShown")) == QStringLiteral("1"));

    // The reopened dialog takes the panel state from the block, so the panel must come back shown.
    close(segmenterKind);
    dialog = open<SegmenterDialog>(segmenterKind);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->segmentPanel()->isHidden()) << "the block remembers the open panel";
    dialog->editButton()->click();
    EXPECT_TRUE(dialog->segmentPanel()->isHidden());
    EXPECT_FALSE(segmenter->editSegmentsShown.load());
    EXPECT_EQ(dialog->width(), closedWidth) << "closing gives the panel's room back";
}

TEST_F(SegmenterOnPatch, SelectionMergedIntoTheCurrentSegmentWidensItsValueSets)
{
    // A red class is taught first and kept to compare against.
    auto* band = freezeAndSelectRectangle();
    ASSERT_NE(band, nullptr);
    band->span(QPoint(patch.left() + 8, patch.top() + 8), QPoint(patch.left() + 40, patch.top() + 40));
    dialog->addSegment();
    const SegmentDescription red = segmenter->segments().front();

    dialog->mergeSegment(); // no current row: nothing to merge into
    EXPECT_EQ(segmenter->segments().front().valueSet(0), red.valueSet(0));

    band->span(QPoint(8, 8), QPoint(40, 40)); // the background
    // The background is taught into a separate description, not into the list, from the frozen
    // image the dialog displays.
    SegmentDescription background;
    ASSERT_TRUE(band->teach(*pool->image(dialog->displayedImage()), background));
    dialog->segmentList()->setCurrentRow(0);
    // Merging into row 0 keeps one class with the red name and mean colour and sets each of the
    // three channel value sets to the union of both.
    dialog->mergeSegment();
    ASSERT_EQ(segmenter->segments().size(), 1u);
    const SegmentDescription merged = segmenter->segments().front();
    EXPECT_EQ(merged.name(), red.name());
    EXPECT_EQ(merged.meanColor(), red.meanColor()) << "name and colour stay";
    for (int c = 0; c < 3; ++c) {
        ChannelValueSet both = red.valueSet(c);
        both.unite(background.valueSet(c));
        EXPECT_EQ(merged.valueSet(c), both) << "channel " << c;
    }
    // The merged row stays current.
    EXPECT_EQ(dialog->segmentList()->currentRow(), 0);
}

TEST(SegmentView, WidensNarrowsAndUndoesPerChannel)
{
    // Format 1 gives the channel buttons the labels Y for channel 0 and Cr for channel 2; channel
    // 0 starts with 100 as its only value.
    SegmentDescription description;
    description.setColorFormat(1);
    description.valueSet(0).set(100, true);
    SegmentViewDialog dialog(nullptr, description);
    EXPECT_EQ(dialog.channelButton(0)->text(), QStringLiteral("Y"));
    EXPECT_EQ(dialog.channelButton(2)->text(), QStringLiteral("Cr"));
    int changes = 0;
    // segmentChanged is counted once per click.
    QObject::connect(&dialog, &SegmentViewDialog::segmentChanged, [&changes] { ++changes; });
    // Plus widens by one value each side: {100} becomes {99, 100, 101}, both in the edited segment
    // and in the channel's view.
    dialog.plusButton(0)->click();
    EXPECT_EQ(changes, 1);
    ChannelValueSet widened;
    for (int v : {99, 100, 101})
        widened.set(std::uint8_t(v), true);
    EXPECT_EQ(dialog.segment().valueSet(0), widened);
    EXPECT_EQ(dialog.view(0)->valueSet(), widened);
    // Plus to 98 to 102, then two minus clicks narrow back to 99 to 101 and then 100, the starting
    // set.
    dialog.plusButton(0)->click();
    dialog.minusButton(0)->click();
    dialog.minusButton(0)->click();
    EXPECT_EQ(dialog.segment().valueSet(0), description.valueSet(0));
    // Widened again, then channel 0 switched off: it counts as unused, and its plus button and
    // view are disabled.
    dialog.plusButton(0)->click();
    dialog.channelButton(0)->click(); // switched off
    EXPECT_FALSE(dialog.segment().isChannelUsed(0));
    EXPECT_FALSE(dialog.plusButton(0)->isEnabled());
    EXPECT_FALSE(dialog.view(0)->isChannelEnabled());
    // Switched back on, undo restores the starting set {100} while the channel stays in use.
    dialog.channelButton(0)->click();
    dialog.undoButton(0)->click();
    EXPECT_EQ(dialog.segment().valueSet(0), description.valueSet(0));
    EXPECT_TRUE(dialog.segment().isChannelUsed(0)) << "undo leaves the use flag";
    // Channel 1 is left off for the picture; the folder is created first so the save has somewhere
    // to go.
    dialog.channelButton(1)->click();
    QDir().mkpath(QStringLiteral(VISION_PICTURES));
    dialog.adjustSize();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(VISION_PICTURES "/segment-view.png")));
}

TEST_F(VisionDialogs, CameraSizeChangeReachesTheOtherCameraDialogOnly)
{
    Program twoCameras;
    // The program holds only these two cameras, so each node can be cast to Camera.
    twoCameras.node(cameraKind, 0);
    twoCameras.node(cameraKind, 0);
    load(twoCameras.text());
    QList<Camera*> cameras;
    for (Node* node : program->nodes())
        cameras.append(static_cast<Camera*>(node));
    ASSERT_EQ(cameras.size(), 2);
    cameras[0]->showDialog(&area, false);
    cameras[1]->showDialog(&area, false);
    auto* first = dynamic_cast<CameraDialog*>(cameras[0]->dialog());
    auto* second = dynamic_cast<CameraDialog*>(cameras[1]->dialog());
    ASSERT_TRUE(first && second);
    int hubEmits = 0;
    // The connection lives on the local counting object, so Qt removes it when counting is
    // destroyed at the end of the test and the captured reference to hubEmits is not used
    // afterwards.
    QObject counting;
    QObject::connect(&CameraCenter::current(), &CameraCenter::parameterChanged, &counting, [&hubEmits] { ++hubEmits; });
    // setCurrentIndex does not emit activated, so the slot is called directly, as a user's pick
    // would.
    first->sizeComboBox()->setCurrentIndex(1);
    first->sizeComboBoxActivated(1);
    // One change gives one broadcast, which sets the size in both cameras and in the shared
    // parameters, and the second dialog's combo shows 640x480.
    EXPECT_EQ(hubEmits, 1);
    EXPECT_EQ(cameras[0]->cameraParameters.imageSize, 1);
    EXPECT_EQ(cameras[1]->cameraParameters.imageSize, 1);
    EXPECT_EQ(CameraCenter::current().parameters()->imageSize, 1);
    EXPECT_EQ(second->sizeComboBox()->currentText(), QStringLiteral("640x480"));
    // The broadcast works the other way too: the second dialog's pick of index 0 moves the first
    // dialog's combo back.
    second->sizeComboBoxActivated(0);
    EXPECT_EQ(first->sizeComboBox()->currentIndex(), 0);

    // A colour format outside the four keeps the current one.
    first->colorComboBoxActivated(3);
    // Index 3 is HLS.
    EXPECT_EQ(cameras[0]->colorFormat(), ColorFormat_t::HLS);
    cameras[0]->setColorFormat(7);
    EXPECT_EQ(cameras[0]->colorFormat(), ColorFormat_t::HLS);
}

TEST_F(VisionDialogs, ExtractorComboOffersNineClassesAndTheSpinBoxSetsTheArea)
{
    useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"));
    load(everyBlockProgram(noSegments()));
    auto* segmenter = static_cast<Segmenter*>(block(segmenterKind));
    auto* extractor = static_cast<SegExtractor*>(block(extractorKind));
    // Three classes named 1 to 3 are put in through changeSegments before the dialog opens.
    segmenter->changeSegments([](SegmentList& list) {
        for (int i = 0; i < 3; ++i) {
            SegmentDescription segment;
            segment.setName(std::to_string(i + 1));
            list.push_back(segment);
        }
    });
    auto* dialog = open<SegExtractorDialog>(extractorKind);
    ASSERT_NE(dialog, nullptr);
    QComboBox* combo = dialog->segmentComboBox();
    // Ten items: none at index 0, then 1 to 9, with three classes in the list; item i selects
    // class i - 1.
    ASSERT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("none"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("3"));
    EXPECT_EQ(combo->itemText(9), QStringLiteral("9"));
    EXPECT_EQ(combo->currentIndex(), 1) << "the loaded selection 0 stays through the empty list loaded first";
    // Item 3 selects class 2, item 5 selects class 4 though only three exist, and item 0, none,
    // selects -1.
    dialog->segmentSelected(3);
    EXPECT_EQ(extractor->selectedSegment(), 2);
    dialog->segmentSelected(5); // a numbered item beyond the list searches a class without regions
    EXPECT_EQ(extractor->selectedSegment(), 4);
    dialog->segmentSelected(0);
    EXPECT_EQ(extractor->selectedSegment(), -1);
    dialog->segmentSelected(3);
    // Dropping the last class leaves selection 2 in place; the combo updates through posted
    // events, hence sendPostedEvents before its check.
    segmenter->changeSegments([](SegmentList& list) { list.pop_back(); });
    EXPECT_EQ(extractor->selectedSegment(), 2) << "the selected class left the list; the choice stays";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("3")) << "a numbered item in place of the gone class";
    // The spin box writes minSegmentArea directly.
    dialog->minAreaSpinBox()->setValue(450);
    EXPECT_EQ(extractor->minSegmentArea.load(), 450);
    // The full image button turns fullImageShown off and switches the widget to showing the
    // selected region.
    dialog->fullImageButton()->click();
    EXPECT_FALSE(extractor->fullImageShown.load());
    EXPECT_EQ(dialog->widget()->mode(), XKDWidget::SelectedRegionMode);
}

TEST_F(VisionDialogs, PoolImagesBalanceOverAThousandFramesWithDialogsComingAndGoing)
{
    const PatchFrame patch {1};
    const std::vector<std::uint8_t> jpeg = patch.frame().jpeg();
    useFrame(jpeg);
    // Taught 20 pixels into the patch in format 0, so the segmenter has a class to find in every
    // frame.
    const Rgb taught = decodedPixel(jpeg, 0, patch.left() + 20, patch.top() + 20);
    load(everyBlockProgram(segmentParameters(taught, 0, 24)));
    // The count taken after loading is the baseline the end of the test must come back to.
    const int before = inUse();
    const unsigned short kinds[] = {cameraKind, segmenterKind, extractorKind, detectorKind};
    // Every 50 frames the dialog kind changes, in the order camera, segmenter, extractor,
    // detector, repeating; each dialog opens at frame 0 of its 50 and closes at frame 37, so it is
    // open for 37 cycles and closed for 13.
    for (int frame = 0; frame < 1000; ++frame) {
        const unsigned short kind = kinds[(frame / 50) % 4];
        if (frame % 50 == 0)
            open(kind);
        if (frame % 50 == 37)
            close(kind);
        // At frames 120, 320, 520, 720 and 920 the segmenter's dialog, if the block has one then,
        // has its freeze button clicked.
        if (frame % 200 == 120)
            if (auto* segmenter = dynamic_cast<SegmenterDialog*>(block(segmenterKind)->dialog()))
                segmenter->freezeButton()->click();
        cycle();
    }
    // After every dialog is closed, the program stopped and both program and camera reset, the
    // pool count must be back at the baseline.
    for (unsigned short kind : kinds)
        close(kind);
    stopProgram();
    program.reset();
    camera.reset();
    EXPECT_EQ(inUse(), before);
}

TEST_F(VisionDialogs, EveryDialogShowsTheLiveImage)
{
    useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"));
    // One class taught from grey 200, 200, 200 in format 0, so the extractor and segmented view
    // have a class to work with.
    load(everyBlockProgram(segmentParameters(Rgb {200, 200, 200}, 0, 55)));
    const std::pair<unsigned short, const char*> dialogs[] = {
        {cameraKind, "camera-dialog"},
        {segmenterKind, "segmenter-dialog"},
        {extractorKind, "extractor-dialog"},
        {detectorKind, "linedetector-dialog"},
    };
    for (const auto& [kind, name] : dialogs) {
        NodeDialog* dialog = open(kind);
        ASSERT_NE(dialog, nullptr) << name;
        // Sized before the cycles, so each dialog displays the live image at the size its picture
        // is taken at.
        dialog->resize(460, 380);
    }
    cycle(3);
    // The segmenter's picture shows the segmented view with its class panel open.
    if (auto* segmenter = dynamic_cast<SegmenterDialog*>(block(segmenterKind)->dialog())) {
        segmenter->segmentedViewToggle(true);
        segmenter->editButton()->click(); // the segment panel is in the picture too
    }
    for (const auto& [kind, name] : dialogs) {
        NodeDialog* dialog = block(kind)->dialog();
        // Every vision dialog here is an XKDDialogHelper; after three cycles its displayed image
        // must be a real handle.
        auto* helper = dynamic_cast<XKDDialogHelper*>(dialog);
        ASSERT_NE(helper, nullptr);
        EXPECT_FALSE(helper->displayedImage().isNone()) << name;
        render(dialog, QString::fromLatin1(name));
    }
}

TEST_F(VisionDialogs, SegmentEditGoesToTheOpenedSegmentWhateverRowIsCurrentLater)
{
    useFrameFile(QStringLiteral(IMAGING_TEST_DATA "/camera-320x240.jpg"));
    load(everyBlockProgram(noSegments()));
    auto* segmenter = static_cast<Segmenter*>(block(segmenterKind));
    // Two classes, a and b, each holding only 100 in channel 0.
    segmenter->changeSegments([](SegmentList& list) {
        for (const char* name : {"a", "b"}) {
            SegmentDescription segment;
            segment.setName(name);
            segment.valueSet(0).set(100, true);
            list.push_back(segment);
        }
    });
    auto* dialog = open<SegmenterDialog>(segmenterKind);
    ASSERT_NE(dialog, nullptr);
    // Row 1, class b, is current when the view opens.
    dialog->segmentList()->setCurrentRow(1);
    bool edited = false;
    // A zero timer fires only from an event loop; segmentDblClicked must run one while the view is
    // open, since edited is asserted right after it returns. Inside, b is widened twice, with row
    // 0 made current between the clicks.
    QTimer::singleShot(0, [&] {
        SegmentViewDialog* view = dialog->segmentView();
        if (!view)
            return;
        view->plusButton(0)->click();
        dialog->segmentList()->setCurrentRow(0);
        view->plusButton(0)->click();
        edited = true;
        view->close();
    });
    dialog->segmentDblClicked();
    ASSERT_TRUE(edited);
    const SegmentList segments = segmenter->segments();
    ChannelValueSet single;
    single.set(100, true);
    EXPECT_EQ(segments.front().valueSet(0), single) << "the row made current meanwhile stays as it was";
    // Class b has grown to 98 to 102 through both clicks, although row 0 was current for the
    // second.
    EXPECT_TRUE(segments.back().valueSet(0).test(98));
    EXPECT_TRUE(segments.back().valueSet(0).test(102));
    // Closing the view clears the dialog's pointer to it.
    EXPECT_EQ(dialog->segmentView(), nullptr);
}

TEST_F(VisionDialogs, MouseSpansTheRubberBandInImageCoordinatesAndItTeaches)
{
    // A pool image taken directly; the test fills it and releases it at the end.
    const ImageHandle handle = pool->acquire(0);
    XKDImage* image = pool->image(handle);
    ASSERT_NE(image, nullptr);
    // Display order blue, green, red: the left half shows red (0, 0, 250), the right half green.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // Three bytes per pixel, rows of 320 pixels.
            std::uint8_t* pixel = image->data() + 3 * (y * 320 + x);
            pixel[0] = 0;
            pixel[1] = x < 160 ? 0 : 250;
            pixel[2] = x < 160 ? 250 : 0;
        }
    XKDWidget picture;
    picture.resize(640, 480); // twice the image: widget points are image points times two
    picture.show();
    picture.setImage(image);
    int index = -1;
    // drawingObject returns the rubber band and writes its index, which must be 0.
    auto* band = static_cast<XKDDoRubberBand*>(picture.drawingObject(XKDDrawingObject::RubberBand, index));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(index, 0);
    struct Case
    {
        int shape;
        QPoint from, to;
        QRect area;
        bool red;
    };
    // Rectangle: widget (20, 20) to (100, 80) halves to image (10, 10) to (50, 40), and the area
    // ends one short at (49, 39). Circle: centre (500, 300) with radius 40 becomes centre (250,
    // 150) with radius 20, bounded by 230 to 269 and 130 to 169.
    const Case cases[] = {
        {XKDDoRubberBand::Rectangle, QPoint(20, 20), QPoint(100, 80), QRect(QPoint(10, 10), QPoint(49, 39)), true},
        {XKDDoRubberBand::Circle, QPoint(500, 300), QPoint(540, 300), QRect(QPoint(230, 130), QPoint(269, 169)), false},
    };
    for (const Case& c : cases) {
        // A band that refuses the new shape is deleted and a new one fetched, which must accept
        // it.
        if (!band->setShape(c.shape)) {
            picture.deleteObject(band);
            index = -1;
            band = static_cast<XKDDoRubberBand*>(picture.drawingObject(XKDDrawingObject::RubberBand, index));
            ASSERT_TRUE(band->setShape(c.shape));
        }
        // Press, one move and release at the end point, sent straight to the widget.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.from), QPointF(c.from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(c.to), QPointF(c.to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.to), QPointF(c.to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&picture, &press);
        QCoreApplication::sendEvent(&picture, &move);
        QCoreApplication::sendEvent(&picture, &release);
        EXPECT_EQ(band->area(), c.area);
        SegmentDescription taught;
        // teach fills the description from the image under the band and reports whether it taught
        // anything.
        ASSERT_TRUE(band->teach(*image, taught));
        // Taught in camera order (red first) from the reversed display bytes.
        EXPECT_EQ(taught.meanColor()[0], c.red ? 250 : 0);
        EXPECT_EQ(taught.meanColor()[1], c.red ? 0 : 250);
        EXPECT_TRUE(taught.valueSet(0).test(c.red ? 250 : 0));
        EXPECT_FALSE(taught.valueSet(0).test(c.red ? 0 : 250));
    }
    band->setVisible(false);
    SegmentDescription none;
    EXPECT_FALSE(band->teach(*image, none)) << "a hidden band teaches nothing";
    picture.clearImage();
    // release takes its handle by reference, so a copy of the const handle is passed.
    ImageHandle owned = handle;
    pool->release(owned);
}
