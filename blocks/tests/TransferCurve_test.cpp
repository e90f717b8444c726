/*
 * Tests TransferCurve: evaluation inside and beyond its points, the order kept among points of
 * equal x, the whole-number range that only widens outward, limits on dragging, the box search,
 * and saving and loading through a map of count, range and numbered x/y keys. pointsOf turns the
 * point list into pairs so that a whole list compares in one EXPECT_EQ. curveOf builds a curve by
 * loading a parameter map, so those tests go through the same sorting and checks as a loaded file.
 */
#include "blocks/maths/TransferCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Point = TransferCurve::Point;

QVector<QPair<float, float>> pointsOf(const TransferCurve& curve)
{
    QVector<QPair<float, float>> result;
    for (const Point& p : curve.points())
        result.append({p.x, p.y});
    return result;
}

TransferCurve curveOf(const QVector<Point>& points)
{
    // Only the count and the numbered x/y keys are written, with no xmin…ymax, so the loaded range
    // comes from setParameters and the points alone.
    QMap<QString, QString> map {{"count", QString::number(points.size())}};
    for (int i = 0; i < points.size(); ++i) {
        map.insert("x" + QString::number(i), QString::number(points[i].x));
        map.insert("y" + QString::number(i), QString::number(points[i].y));
    }
    TransferCurve curve;
    curve.setParameters(map);
    return curve;
}

} // namespace

TEST(TransferCurve, NewCurveInterpolatesAndHoldsFlat)
{
    const TransferCurve curve;
    // A new curve runs from (-1, -1) to (1, 1). Between them it interpolates (0.5 gives 0.5), and
    // past either end it holds that end's y (5 gives 1, -3 gives -1). The 99 fallback never
    // appears for a number.
    const float cases[][2] = {{0, 0}, {0.5f, 0.5f}, {-1, -1}, {5, 1}, {-3, -1}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(curve.evaluate(c[0], 99.0f), c[1]) << "x=" << c[0];
    // Only an x that is not a number returns the fallback given as the second argument.
    EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN(), 7.0f), 7.0f);
}

TEST(TransferCurve, LaterPointOfEqualXWins)
{
    // The points go in unsorted and come out sorted by x, with (0, 0) still ahead of (0, 1) as
    // given.
    TransferCurve curve = curveOf({{0, 0}, {0, 1}, {1, 1}, {-5, 0}});
    ASSERT_EQ(pointsOf(curve), (QVector<QPair<float, float>> {{-5, 0}, {0, 0}, {0, 1}, {1, 1}}));
    // At x = 0 the later (0, 1) decides. At -0.5 the value is interpolated from (-5, 0) to (0, 0),
    // which gives 0.
    EXPECT_EQ(curve.evaluate(0.0f, 9.0f), 1.0f);
    EXPECT_EQ(curve.evaluate(-0.5f, 9.0f), 0.0f);
}

TEST(TransferCurve, AddingWidensTheRangeOutward)
{
    struct Case
    {
        Point p;
        // Expected range after one point is added to a new curve, whose range is -2…2. For example
        // 2.5 pushes xmax to 3, and 1e30 stops at the largest int.
        int xmin, xmax, ymin, ymax;
    } cases[] = {
        {{2.5f, 0}, -2, 3, -2, 2},
        {{-2.5f, 0}, -3, 2, -2, 2},
        {{0.5f, -7.2f}, -2, 2, -8, 2},
        {{4, 4}, -2, 4, -2, 4},
        {{1e30f, 0}, -2, std::numeric_limits<int>::max(), -2, 2},
    };
    for (const Case& c : cases) {
        TransferCurve curve;
        curve.addPoint(c.p);
        EXPECT_EQ(curve.xmin(), c.xmin) << c.p.x << "," << c.p.y;
        EXPECT_EQ(curve.xmax(), c.xmax) << c.p.x << "," << c.p.y;
        EXPECT_EQ(curve.ymin(), c.ymin) << c.p.x << "," << c.p.y;
        EXPECT_EQ(curve.ymax(), c.ymax) << c.p.x << "," << c.p.y;
    }
    // roundOutward rounds away from zero (0.2 → 1, -0.2 → -1) and leaves whole numbers as they
    // are.
    const float round[][2] = {{2.5f, 3}, {0.2f, 1}, {-0.2f, -1}, {-2.5f, -3}, {4.0f, 4}, {-4.0f, -4}};
    for (const auto& r : round)
        EXPECT_EQ(TransferCurve::roundOutward(r[0]), int(r[1])) << r[0];
}

TEST(TransferCurve, InsertsBehindEqualX)
{
    TransferCurve curve;
    curve.addPoint({0.5f, 3});
    // A second point of the same x is placed behind the first, not ahead of it.
    curve.addPoint({0.5f, -1.5f});
    EXPECT_EQ(pointsOf(curve), (QVector<QPair<float, float>> {{-1, -1}, {0.5f, 3}, {0.5f, -1.5f}, {1, 1}}));
    curve.addPoint({-9, 0});
    EXPECT_EQ(curve.points().first().x, -9.0f);
}

TEST(TransferCurve, KeepsAtLeastTwoPointsAndNeverNarrowsOnRemove)
{
    TransferCurve curve;
    // A curve of two points refuses to lose one.
    EXPECT_FALSE(curve.removePoint(0));
    EXPECT_EQ(curve.points().size(), 2);
    // The new point (0, 8) sorts to index 1 and raises ymax to 8. Removing it leaves ymax at 8.
    curve.addPoint({0, 8});
    ASSERT_EQ(curve.ymax(), 8);
    EXPECT_TRUE(curve.removePoint(1));
    EXPECT_EQ(curve.points().size(), 2);
    EXPECT_EQ(curve.ymax(), 8);
    EXPECT_FALSE(curve.removePoint(TransferCurve::noPoint));
}

TEST(TransferCurve, DraggingStaysBetweenNeighboursAndInRange)
{
    TransferCurve curve;
    curve.addPoint({0, 0});
    // With points (-1, -1), (0, 0), (1, 1), a drag (false) stops at the next point's x of 1, at
    // ymin -2, and at xmin -2 where there is no left neighbour.
    curve.movePoint(1, {1.5f, 0.5f}, false);
    EXPECT_EQ(curve.points()[1].x, 1.0f);
    curve.movePoint(1, {0, -9}, false);
    EXPECT_EQ(curve.points()[1].y, -2.0f);
    curve.movePoint(0, {-7, 0}, false);
    EXPECT_EQ(curve.points()[0].x, -2.0f);
}

TEST(TransferCurve, TypedPointIsPlacedExactlyAndWidens)
{
    TransferCurve curve;
    curve.addPoint({0, 0});
    // A typed move (true) puts the point at (5, 0) exactly, even past its right neighbour, with no
    // re-sorting, and widens xmax to 5.
    curve.movePoint(1, {5, 0}, true);
    EXPECT_EQ(pointsOf(curve), (QVector<QPair<float, float>> {{-1, -1}, {5, 0}, {1, 1}}));
    EXPECT_EQ(curve.xmax(), 5);
    for (float x : {1.0f, 3.0f, 7.0f})
        EXPECT_EQ(curve.evaluate(x, 9.0f), 1.0f) << x;
}

TEST(TransferCurve, FindsFirstPointInsideTheBox)
{
    TransferCurve curve;
    // The box is given by two corners in either order. A point on the box's edge or corner is not
    // found, as the second and third searches show.
    EXPECT_EQ(curve.findPoint({0.95f, 1.05f}, {1.05f, 0.95f}), 1);
    EXPECT_EQ(curve.findPoint({0.9f, 1.0f}, {1.0f, 1.1f}), TransferCurve::noPoint);
    EXPECT_EQ(curve.findPoint({-1, -1}, {-1, -1}), TransferCurve::noPoint);
}

TEST(TransferCurve, RangeIsWidenedBackToThePoints)
{
    TransferCurve curve;
    // An empty range is widened back until it holds (-1, -1) and (1, 1).
    curve.setRange(0, 0, 0, 0);
    EXPECT_EQ(curve.xmin(), -1);
    EXPECT_EQ(curve.xmax(), 1);
    EXPECT_EQ(curve.ymin(), -1);
    EXPECT_EQ(curve.ymax(), 1);
}

TEST(TransferCurve, ParametersOfANewCurve)
{
    const QMap<QString, QString> expected {{"count", "2"}, {"xmin", "-2"}, {"xmax", "2"}, {"ymin", "-2"}, {"ymax", "2"},
                                           {"x0", "-1"},   {"y0", "-1"},   {"x1", "1"},   {"y1", "1"}};
    EXPECT_EQ(TransferCurve().parameters(), expected);
}

TEST(TransferCurve, ParametersRoundTrip)
{
    TransferCurve curve;
    // Values with many digits check that the saved text keeps enough of them for a reload to save
    // identically.
    curve.addPoint({0.333333333f, 12345.678f});
    curve.setRange(-5, 7, -3, 9);
    TransferCurve loaded;
    loaded.setParameters(curve.parameters());
    EXPECT_EQ(loaded.parameters(), curve.parameters());
}

TEST(TransferCurve, LoadingBadOrShortLists)
{
    TransferCurve unchanged;
    unchanged.addPoint({0.5f, 0.5f});
    const auto before = unchanged.parameters();
    // A count that is not a number, or one that is negative, leaves the curve exactly as it was.
    unchanged.setParameters({{"count", "abc"}, {"x0", "4"}});
    unchanged.setParameters({{"count", "-1"}});
    EXPECT_EQ(unchanged.parameters(), before);

    TransferCurve single;
    // The single loaded point (5, 5) is added to a base of (0, 0), (1, 0), and the range spans
    // 0…5.
    single.setParameters({{"count", "1"}, {"x0", "5"}, {"y0", "5"}});
    EXPECT_EQ(pointsOf(single), (QVector<QPair<float, float>> {{0, 0}, {1, 0}, {5, 5}}));
    EXPECT_EQ(single.xmin(), 0);
    EXPECT_EQ(single.xmax(), 5);
    EXPECT_EQ(single.ymin(), 0);
    EXPECT_EQ(single.ymax(), 5);

    TransferCurve empty;
    empty.setParameters({{"count", "0"}});
    EXPECT_EQ(pointsOf(empty), (QVector<QPair<float, float>> {{0, 0}, {1, 0}}));
}

TEST(TransferCurve, HugeCountIsLimitedToThePointsInTheFile)
{
    TransferCurve curve;
    // The count 4000000000 is larger than an int can hold, yet only the two points present are
    // loaded.
    curve.setParameters({{"count", "4000000000"}, {"x0", "1"}, {"y0", "2"}, {"x1", "3"}, {"y1", "4"}});
    EXPECT_EQ(pointsOf(curve), (QVector<QPair<float, float>> {{1, 2}, {3, 4}}));
}

// A coordinate off the number line would sort nowhere (NaN) or stretch the range to its
// ends: its point is dropped, and what is saved then loads as it was.
TEST(TransferCurve, PointsWithoutFiniteCoordinatesAreDropped)
{
    const struct
    {
        // Text of the middle point's coordinates. 1e39 is beyond float range.
        const char *x1, *y1;
    } cases[] = {{"nan", "0"}, {"0", "nan"}, {"inf", "0"}, {"0", "-inf"}, {"1e39", "0"}, {"0", "-1e39"}};
    for (const auto& c : cases) {
        TransferCurve curve;
        curve.setParameters({{"count", "3"},
                             {"xmin", "-2"},
                             {"xmax", "2"},
                             {"ymin", "-2"},
                             {"ymax", "2"},
                             {"x0", "-1"},
                             {"y0", "-1"},
                             {"x1", c.x1},
                             {"y1", c.y1},
                             {"x2", "1"},
                             {"y2", "1"}});
        EXPECT_EQ(pointsOf(curve), (QVector<QPair<float, float>> {{-1, -1}, {1, 1}})) << c.x1 << " " << c.y1;
        // The saved range stays as loaded even though a point was dropped.
        EXPECT_EQ(curve.xmax(), 2) << c.x1 << " " << c.y1;
        EXPECT_EQ(curve.ymin(), -2) << c.x1 << " " << c.y1;
        TransferCurve loaded;
        loaded.setParameters(curve.parameters());
        EXPECT_EQ(loaded.parameters(), curve.parameters()) << c.x1 << " " << c.y1;
    }
}
