// The robot blocks' formulas in tables: angle rules, the omni drive both ways, the
// NorthStar frame and the path driver.
#include "robot/formulas/AngleRules.h"
#include "robot/formulas/NorthStarFrame.h"
#include "robot/formulas/OmniKinematics.h"
#include "robot/formulas/PathSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Non-finite inputs used by several tables below; every one of them is expected to map to 0.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The result lies in [-180, 180] with the input's sign kept at the ends: 540 gives 180 and -540
// gives -180, while 190 gives -170 and 359 gives -1. For 1e300 the expected value is the fmod
// remainder r, minus 360 when r is above 180.
TEST(AngleRules, HalfTurn)
{
    const struct
    {
        double in, out;
    } cases[] = {{190, -170},  {-190, 170},
                 {180, 180},   {-180, -180},
                 {540, 180},   {-540, -180},
                 {725.5, 5.5}, {0, 0},
                 {359, -1},    {1e300, std::fmod(1e300, 360.0) - 360.0 * (std::fmod(1e300, 360.0) > 180)},
                 {inf, 0},     {-inf, 0},
                 {nan, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AngleRules::halfTurn(c.in), c.out) << c.in;
}

// Positive whole turns report 360, while zero and negative whole turns report 0. For example, 720
// gives 360 and -720 gives 0. Other values fall in [0, 360): -30 gives 330 and 370 gives 10.
TEST(AngleRules, FullTurnAsTheMapReportsIt)
{
    const struct
    {
        double in, out;
    } cases[] = {{-30, 330}, {370, 10}, {360, 360},     {720, 360}, {0, 0},
                 {-360, 0},  {-720, 0}, {359.5, 359.5}, {inf, 0},   {nan, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AngleRules::fullTurn(c.in), c.out) << c.in;
}

// Only whole turns are removed and the sign stays, like fmod: -725.5 gives -5.5 and -30.5 is
// unchanged. For 1e20f the expectation is computed in double and cast back to float, within 1e-4.
// NaN and infinity give 0.
TEST(AngleRules, ReducedOmegaKeepsItsSign)
{
    const struct
    {
        float in, out;
    } cases[] = {{370.25f, 10.25f},
                 {-370.25f, -10.25f},
                 {-30.5f, -30.5f},
                 {725.5f, 5.5f},
                 {-725.5f, -5.5f},
                 {0.0f, 0.0f},
                 {1e20f, static_cast<float>(std::fmod(static_cast<double>(1e20f), 360.0))},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AngleRules::reducedOmega(c.in), c.out, 1e-4) << c.in;
}

// Truncation goes toward zero (99.9 gives 99, -99.9 gives -99). NaN gives 0, and values beyond the
// int32 range give its limits.
TEST(AngleRules, TruncatedIsGuarded)
{
    EXPECT_EQ(AngleRules::truncated(99.9), 99);
    EXPECT_EQ(AngleRules::truncated(-99.9), -99);
    EXPECT_EQ(AngleRules::truncated(nan), 0);
    EXPECT_EQ(AngleRules::truncated(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(AngleRules::truncated(-1e20), std::numeric_limits<std::int32_t>::min());
}

// Each row's motor speeds are checked within 0.05. vx 100 gives m1 -330.8, m2 0, m3 330.8. vy 100
// gives m2 -381.97, twice m1's 190.99 with the sign flipped. A pure turn of 90 gives 750 on all
// three motors.
TEST(OmniKinematics, WantedVelocityToMotorSpeeds)
{
    const struct
    {
        float vx, vy, omega, m1, m2, m3;
    } cases[] = {
        {100, 0, 0, -330.8f, 0, 330.8f},
        {0, 100, 0, 190.99f, -381.97f, 190.99f},
        {0, 0, 90, 750.0f, 750.0f, 750.0f},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const OmniKinematics::Wheels w = OmniKinematics::motorSpeeds({c.vx, c.vy, c.omega});
        EXPECT_NEAR(w.m1, c.m1, 0.05) << c.vx << " " << c.vy << " " << c.omega;
        EXPECT_NEAR(w.m2, c.m2, 0.05) << c.vx << " " << c.vy << " " << c.omega;
        EXPECT_NEAR(w.m3, c.m3, 0.05) << c.vx << " " << c.vy << " " << c.omega;
    }
}

TEST(OmniKinematics, MeasuredSpeedsBackToVelocity)
{
    // 750 on each motor maps back to a pure turn of 90 with no travel.
    const OmniKinematics::Motion spin = OmniKinematics::robotMotion({750, 750, 750});
    EXPECT_NEAR(spin.vx, 0, 1e-4);
    EXPECT_NEAR(spin.vy, 0, 1e-4);
    EXPECT_NEAR(spin.omega, 90, 0.01);
    const OmniKinematics::Motion wanted[] = {{100, 0, 0}, {0, 100, 0}, {-40, 70, 33}, {250, -120, -180}};
    for (const OmniKinematics::Motion& m : wanted) {
        // Round trip: the speeds computed for each wanted motion must give that motion back within
        // 0.01, including mixed and negative rows.
        const OmniKinematics::Motion back = OmniKinematics::robotMotion(OmniKinematics::motorSpeeds(m));
        EXPECT_NEAR(back.vx, m.vx, 0.01);
        EXPECT_NEAR(back.vy, m.vy, 0.01);
        EXPECT_NEAR(back.omega, m.omega, 0.01);
    }
}

TEST(NorthStarFrame, RelativeToTheOrigin)
{
    // Only an approximation of pi/2, which is why the checks allow 1e-3.
    constexpr double halfPi = 1.5708;
    const struct
    {
        NorthStarFrame::Pose reading, origin;
        float x, y, phi;
    } cases[] = {
        {{100, 50, 0}, {0, 0, 0}, -100, -50, 0},
        {{150, 50, 0}, {100, 50, 0}, -50, 0, 0},
        {{0, 10, halfPi}, {0, 0, halfPi}, -10, 0, 0},
        {{0, 0, 190 / NorthStarFrame::radiansToDegrees}, {0, 0, 0}, 0, 0, -170},
        {{0, 0, -190 / NorthStarFrame::radiansToDegrees}, {0, 0, 0}, 0, 0, 170},
        {{0, 0, nan}, {0, 0, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const NorthStarFrame::Output out = NorthStarFrame::relative(c.reading, c.origin);
        EXPECT_NEAR(out.x, c.x, 1e-3) << c.reading.x << " " << c.reading.y;
        EXPECT_NEAR(out.y, c.y, 1e-3) << c.reading.x << " " << c.reading.y;
        EXPECT_NEAR(out.phi, c.phi, 1e-3) << c.reading.phi;
    }
    // A turn of exactly pi may come out as +180 or -180, so only the size is checked.
    const NorthStarFrame::Output straight = NorthStarFrame::relative({0, 0, M_PI}, {0, 0, 0});
    EXPECT_NEAR(std::fabs(straight.phi), 180, 1e-3);
}

// Each row steers from actual toward target; the command is in the robot's own frame. With actual
// phi 90, a target 100 along y gives vx 304.6, not vy. Distance is not linear: 10 gives 39.87, 100
// gives 304.6, and 1000 gives 400. A target at 170 seen from -170 turns -20, the short way. Errors
// of 150 or 180 give 120, and the float extremes give all zeros.
TEST(PathSteering, TowardTheTarget)
{
    const struct
    {
        PathSteering::Pose target, actual;
        float vx, vy, omega;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0, 0, 0},
        {{1000, 0, 0}, {0, 0, 0}, 400, 0, 0},
        {{0, 100, 90}, {0, 0, 90}, 304.6f, 0, 0},
        {{0, 100, 0}, {0, 0, 0}, 0, 304.6f, 0},
        {{10, 0, 0}, {0, 0, 0}, 39.87f, 0, 0},
        {{0, 0, 170}, {0, 0, -170}, 0, 0, -20},
        {{0, 0, 150}, {0, 0, 0}, 0, 0, 120},
        {{0, 0, -150}, {0, 0, 0}, 0, 0, -120},
        {{0, 0, 180}, {0, 0, 0}, 0, 0, 120},
        {{0, 0, std::numeric_limits<float>::max()}, {0, 0, -std::numeric_limits<float>::max()}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PathSteering::Command out = PathSteering::steer(c.target, c.actual);
        EXPECT_NEAR(out.vx, c.vx, 0.1) << c.target.x << "," << c.target.y << " phi " << c.actual.phi;
        EXPECT_NEAR(out.vy, c.vy, 0.1) << c.target.x << "," << c.target.y << " phi " << c.actual.phi;
        EXPECT_NEAR(out.omega, c.omega, 1e-3) << c.target.phi << " " << c.actual.phi;
    }
}

} // namespace
