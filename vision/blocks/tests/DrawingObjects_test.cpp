// The image widget's drawing objects: the rubber band's shapes, dragging and teaching, the cross,
// the polyline and the click capture, driven through the widget's mouse as a user would.
#include "imaging/images/XKDConMultiPoints.h"
#include "imaging/images/XKDWorkImage.h"
#include "imaging/segmentation/SegmentDescription.h"
#include "vision/blocks/dialogs/XKDDoCaptureClick.h"
#include "vision/blocks/dialogs/XKDDoCross.h"
#include "vision/blocks/dialogs/XKDDoRubberBand.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Display order blue, green, red: byte 2 (channel 0 of the format) holds x, byte 1 holds y, so
// the taught sets name the pixels taken.
std::unique_ptr<XKDWorkImage> coordinateImage()
{
    // x is stored as a byte, so columns 256 to 319 read back as 0 to 63.
    auto image = std::make_unique<XKDWorkImage>(320, 240, 3, ColorFormat_t::YCbCr);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // Rows are packed with no padding: pixel (x 10, y 2) starts at byte 3 * (2 * 320 + 10)
            // = 1950.
            std::uint8_t* pixel = image->data() + 3 * (y * 320 + x);
            pixel[0] = 7;
            pixel[1] = std::uint8_t(y);
            pixel[2] = std::uint8_t(x);
        }
    return image;
}

// Lists the byte values found in the set in ascending order, so sets compare as plain vectors.
std::vector<int> valuesOf(const ChannelValueSet& set)
{
    std::vector<int> values;
    for (int v = 0; v < 256; ++v)
        if (set.test(std::uint8_t(v)))
            values.push_back(v);
    return values;
}

// Both ends are included: range(10, 14) gives 10, 11, 12, 13, 14.
std::vector<int> range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

// The band is not placed in a widget; tests drive span and teach on it directly.
std::unique_ptr<XKDDoRubberBand> bandOf(int shape)
{
    auto band = std::make_unique<XKDDoRubberBand>();
    band->setShape(shape);
    return band;
}

// A widget showing the image at twice its size: widget points are image points times two.
class WidgetMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture.resize(640, 480);
        picture.show();
        picture.setImage(image.get());
    }

    void send(QEvent::Type type, QPoint imagePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        // The widget shows the 320x240 image at 640x480, so an image point maps to twice its
        // coordinates.
        const QPointF at(imagePoint * 2);
        // A release holds no buttons; a press or a move holds the given one, which makes a move
        // part of a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // A move names no button of its own, as Qt mouse moves do; only the held mask carries it.
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture, &event);
    }

    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }

    // Asks the widget for its rubber-band drawing object and sets its shape; the index it fills is
    // not used.
    XKDDoRubberBand* band(int shape)
    {
        int index = -1;
        auto* created = static_cast<XKDDoRubberBand*>(picture.drawingObject(XKDDrawingObject::RubberBand, index));
        created->setShape(shape);
        return created;
    }

    std::unique_ptr<XKDWorkImage> image = coordinateImage();
    XKDWidget picture;
};

} // namespace

TEST(RubberBand, SpansFromThePressPoint)
{
    struct Case
    {
        int shape;
        QPoint from, to;
        QRect area; // inclusive corners
    };
    // A rectangle ends one short of the release point whichever corner comes first, so 10..20
    // gives 10..19. A circle is centred on the press point, with its radius the distance to the
    // release: (3, 4) gives 5, so 50 - 5 = 45 to 50 + 4 = 54.
    const Case cases[] = {
        {XKDDoRubberBand::Rectangle, {10, 10}, {20, 15}, QRect(QPoint(10, 10), QPoint(19, 14))},
        {XKDDoRubberBand::Rectangle, {20, 15}, {10, 10}, QRect(QPoint(10, 10), QPoint(19, 14))},
        {XKDDoRubberBand::Circle, {50, 50}, {53, 54}, QRect(QPoint(45, 45), QPoint(54, 54))},
        {XKDDoRubberBand::Circle, {50, 50}, {47, 46}, QRect(QPoint(45, 45), QPoint(54, 54))},
    };
    for (const Case& c : cases) {
        const auto band = bandOf(c.shape);
        band->span(c.from, c.to);
        EXPECT_EQ(band->area(), c.area) << c.shape << " to " << c.to.x() << "," << c.to.y();
        EXPECT_TRUE(band->isDrawn());
    }
    const auto image = coordinateImage();
    for (int shape : {int(XKDDoRubberBand::Rectangle), int(XKDDoRubberBand::Circle)}) {
        const auto clicked = bandOf(shape);
        // A press and release at one point leaves nothing drawn, and teaching then fails.
        clicked->span({30, 30}, {30, 30});
        EXPECT_FALSE(clicked->isDrawn()) << "a click without a drag spans nothing, shape " << shape;
        SegmentDescription none;
        EXPECT_FALSE(clicked->teach(*image, none));
    }
    // A default band has no shape, so even a spanned one teaches nothing.
    XKDDoRubberBand shapeless;
    shapeless.span({10, 10}, {20, 20});
    SegmentDescription none;
    EXPECT_FALSE(shapeless.teach(*image, none)) << "a band without shape teaches nothing";
}

TEST(RubberBand, TeachesTheRectangleAndTheCircleRowByRow)
{
    const auto image = coordinateImage();
    struct Case
    {
        int shape;
        QPoint from, to;
        std::vector<int> xs, ys;
        std::array<int, 2> mean; // of channels 0 and 1; -1 where x wraps past 255
    };
    // Rectangle: x 10..19 and y 10..14, with means (10 + 19) / 2 = 14 and (10 + 14) / 2 = 12.
    // Circle with radius 1 from (20, 20): only row 20 is taken. The third case clips 315..325 to
    // 315..319, whose bytes 59..63 make the x mean meaningless, hence -1.
    const Case cases[] = {
        // 10 x 5 pixels, edges included.
        {XKDDoRubberBand::Rectangle, {10, 10}, {20, 15}, range(10, 19), range(10, 14), {14, 12}},
        // Radius 1: the top row (dy = R) is skipped, the second takes cx - 1 to cx + 1.
        {XKDDoRubberBand::Circle, {20, 20}, {21, 20}, range(19, 21), {20}, {20, 20}},
        // Partly beside the image: the rows and columns inside only.
        {XKDDoRubberBand::Rectangle, {315, 235}, {325, 245}, range(315, 319), range(235, 239), {-1, 237}},
        {XKDDoRubberBand::Circle, {318, 2}, {322, 2}, range(314, 319), range(0, 5), {-1, -1}},
        // Centred beside the image: rows whose span lies wholly beside it take nothing (not the
        // image's last column).
        {XKDDoRubberBand::Circle, {323, 100}, {328, 100}, range(318, 319), range(97, 103), {-1, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape) + " from " + std::to_string(c.from.x()));
        const auto band = bandOf(c.shape);
        band->span(c.from, c.to);
        SegmentDescription taught;
        ASSERT_TRUE(band->teach(*image, taught));
        EXPECT_EQ(taught.colorFormat(), int(ColorFormat_t::YCbCr));
        std::vector<int> xs = valuesOf(taught.valueSet(0));
        std::vector<int> ys = valuesOf(taught.valueSet(1));
        // x above 255 is stored modulo 256; compare in that form.
        std::vector<int> expectedXs;
        for (int x : c.xs)
            expectedXs.push_back(x & 0xFF);
        // valuesOf returns ascending values, and masking can put a range that crosses 255 out of
        // order, so the expected list is sorted.
        std::sort(expectedXs.begin(), expectedXs.end());
        EXPECT_EQ(xs, expectedXs);
        EXPECT_EQ(ys, c.ys);
        // Byte 0 of every pixel is 7, and that byte is channel 2 of the format, so 7 is the only
        // value taught there.
        EXPECT_EQ(valuesOf(taught.valueSet(2)), std::vector<int> {7});
        for (int channel : {0, 1}) {
            // An expected mean of -1 is skipped because the wrapped x bytes no longer average to
            // the image coordinate.
            if (c.mean[std::size_t(channel)] >= 0) {
                EXPECT_EQ(int(taught.meanColor()[std::size_t(channel)]), c.mean[std::size_t(channel)]);
            }
        }
    }
}

TEST(RubberBand, WhollyBesideTheImageTeachesWhiteAndNoValues)
{
    const auto image = coordinateImage();
    const auto band = bandOf(XKDDoRubberBand::Rectangle);
    band->span({10, 10}, {20, 15});
    // With dragging on, move shifts the band by (-50, -50), from 10..19 to -40..-31 across and
    // from 10..14 to -40..-36 down, wholly above and left of the image.
    band->setDragging(true);
    EXPECT_TRUE(band->move({10, 10}, {-40, -40}));
    EXPECT_EQ(band->area(), QRect(QPoint(-40, -40), QPoint(-31, -36)));
    SegmentDescription taught;
    ASSERT_TRUE(band->teach(*image, taught));
    // With no pixel inside, the mean falls back to white and all three value sets stay empty.
    EXPECT_EQ(taught.meanColor(), (SegmentDescription::Colour {255, 255, 255}));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(valuesOf(taught.valueSet(c)).empty());
}

TEST(DrawingObjects, FactoryMakesTheFourKinds)
{
    // Types 0, 1, 2 and 6 are made, and each reports its own type; 3, 4, 5, 7 and -1 give null.
    const std::pair<int, bool> types[] = {{0, true},  {1, true}, {2, true},  {3, false}, {4, false},
                                          {5, false}, {6, true}, {7, false}, {-1, false}};
    for (const auto& [type, made] : types) {
        std::unique_ptr<XKDDrawingObject> object(XKDDrawingObject::create(type));
        EXPECT_EQ(object != nullptr, made) << type;
        if (object) {
            EXPECT_EQ(object->type(), type);
        }
    }
}

TEST_F(WidgetMouse, DragsSpanMoveAndRespanTheBand)
{
    XKDDoRubberBand* rectangle = band(XKDDoRubberBand::Rectangle);
    send(QEvent::MouseButtonPress, {10, 10});
    send(QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(rectangle->isDrawn()) << "a click spans nothing";

    drag({10, 10}, {20, 15});
    EXPECT_EQ(rectangle->area(), QRect(QPoint(10, 10), QPoint(19, 14)));

    // The press lies inside the band, so the band moves by the drag's offset (30, 10): 10..19
    // becomes 40..49 and 10..14 becomes 20..24.
    drag({12, 12}, {42, 22}); // pressed inside: the band moves by the drag
    EXPECT_EQ(rectangle->area(), QRect(QPoint(40, 20), QPoint(49, 24)));

    // Dragged towards the image's edge: moves beside the image are ignored.
    send(QEvent::MouseButtonPress, {45, 22});
    send(QEvent::MouseMove, {5, 22});
    send(QEvent::MouseMove, {-30, 22});
    send(QEvent::MouseButtonRelease, {-30, 22});
    // The move from 45 to 5 shifts the band by -40, from 40..49 to 0..9; the following move to -30
    // is ignored, so 0..9 remains.
    EXPECT_EQ(rectangle->area(), QRect(QPoint(0, 20), QPoint(9, 24)));

    drag({100, 100}, {110, 120}); // pressed beside it: a new band from the new press point
    EXPECT_EQ(rectangle->area(), QRect(QPoint(100, 100), QPoint(109, 119)));

    // A right press leaves the band as it is.
    send(QEvent::MouseButtonPress, {200, 200}, Qt::RightButton);
    EXPECT_EQ(rectangle->area(), QRect(QPoint(100, 100), QPoint(109, 119))) << "a right press erases nothing";
    send(QEvent::MouseButtonRelease, {200, 200}, Qt::RightButton);

    picture.deleteObject(rectangle);
    XKDDoRubberBand* circle = band(XKDDoRubberBand::Circle);
    drag({50, 50}, {53, 54});
    EXPECT_EQ(circle->area(), QRect(QPoint(45, 45), QPoint(54, 54)));

    // Hidden, the band is neither drawn nor armed: presses span nothing.
    picture.setObjectVisible(0, false);
    EXPECT_FALSE(circle->isDrawn());
    drag({150, 150}, {160, 150});
    // The area is unchanged, so the hidden band ignored the drag.
    EXPECT_EQ(circle->area(), QRect(QPoint(45, 45), QPoint(54, 54)));

    picture.setObjectVisible(0, true);
    picture.resize(400, 300);
    // Lets the widget handle the resize before it is grabbed.
    QCoreApplication::processEvents();
    // Creates the pictures folder if it is absent, so that the save can succeed.
    QDir().mkpath(QStringLiteral(VISION_PICTURES));
    EXPECT_TRUE(picture.grab().save(QStringLiteral(VISION_PICTURES "/rubber-band-circle.png")));
    picture.clearImage();
}

TEST_F(WidgetMouse, CrossAndPolylineDrawTheirNamedPointList)
{
    // Asks the image for its multi-point container named track; the three points pushed below form
    // the track the objects are named after.
    auto* points = dynamic_cast<XKDConMultiPoints*>(image->container(XKDContainer::MultiPoints, "track"));
    ASSERT_NE(points, nullptr);
    for (const QPoint& p : {QPoint(40, 200), QPoint(160, 60), QPoint(280, 200)})
        points->points.push_back(XKDConMultiPoints::point(unsigned(p.x()), unsigned(p.y())));
    // Plain grey, so the red lines stand out.
    std::fill(image->data(), image->data() + 3 * 320 * 240, std::uint8_t(128));
    struct Case
    {
        int type;
        QString name;
        std::vector<QPoint> red, grey; // image points
    };
    // The polyline colours the midpoints of its two segments and the vertex (40, 200), but not
    // (160, 200), because it does not close back to the first point. The cross marks only the
    // first point, with arms reaching at least 7 pixels. An empty or unmatched name draws nothing.
    const Case cases[] = {
        {XKDDrawingObject::Polygon, QStringLiteral("track"), {{100, 130}, {220, 130}, {40, 200}}, {{160, 200}}},
        {XKDDrawingObject::Cross, QStringLiteral("track"), {{40, 200}, {47, 200}, {40, 193}}, {{160, 60}, {100, 130}}},
        {XKDDrawingObject::Polygon, QString(), {}, {{100, 130}, {40, 200}}},
        {XKDDrawingObject::Cross, QString(), {}, {{40, 200}}},
        {XKDDrawingObject::Cross, QStringLiteral("other"), {}, {{40, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.name.toStdString());
        int index = -1;
        XKDDrawingObject* object = picture.drawingObject(c.type, index);
        ASSERT_NE(object, nullptr);
        object->setName(c.name);
        const QImage shown = picture.grab().toImage();
        // Only the named polyline's grab is saved as a picture.
        if (c.type == XKDDrawingObject::Polygon && !c.name.isEmpty())
            shown.save(QStringLiteral(VISION_PICTURES "/polyline.png"));
        for (const QPoint& p : c.red)
            EXPECT_EQ(shown.pixelColor(p * 2 + QPoint(1, 1)), QColor(Qt::red)) << p.x() << "," << p.y();
        for (const QPoint& p : c.grey)
            EXPECT_EQ(shown.pixelColor(p * 2 + QPoint(1, 1)), QColor(128, 128, 128)) << p.x() << "," << p.y();
        // Each object is deleted so that the next case sees only its own.
        picture.deleteObject(object);
    }
    picture.clearImage();
}

TEST_F(WidgetMouse, ArmedCaptureReportsTheReleasedImagePoint)
{
    int index = -1;
    auto* capture = dynamic_cast<XKDDoCaptureClick*>(picture.drawingObject(XKDDrawingObject::CaptureClick, index));
    ASSERT_NE(capture, nullptr);
    std::vector<QPoint> clicks;
    QObject::connect(capture, &XKDDoCaptureClick::imageClicked,
                     [&clicks](unsigned x, unsigned y) { clicks.emplace_back(int(x), int(y)); });
    // A press and release at one point, before arming, reports nothing.
    drag({30, 40}, {30, 40});
    EXPECT_TRUE(clicks.empty()) << "as created it is not armed";
    capture->setArmed(true);
    drag({30, 40}, {31, 42});
    drag({100, 5}, {100, 5});
    // The reported point is where the button was released, (31, 42), not the press at (30, 40).
    EXPECT_EQ(clicks, (std::vector<QPoint> {{31, 42}, {100, 5}})) << "each release ends it; the next press starts anew";
    picture.clearImage();
}
