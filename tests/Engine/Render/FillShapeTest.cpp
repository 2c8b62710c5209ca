#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/FillShape.h"

namespace Engine::Render {
namespace {

double Area(const std::vector<Vec2>& polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2.0;
}

// The sweep turns by the fill amount of a full turn: at every eighth of a turn it meets a corner
// or an edge middle, so the filled area is exactly the amount there; in between, the last
// corner lies at the swept angle.
TEST(FillShape, RadialSweepsTheAmountOfAFullTurnForEveryOriginAndDirection) {
    std::vector<Vec2> shape;
    const std::pair<FillOrigin, double> origins[] = {
        {FillOrigin::Right, 0.0}, {FillOrigin::Bottom, 90.0}, {FillOrigin::Left, 180.0}, {FillOrigin::Top, 270.0}};
    for (const auto& [origin, startDegrees] : origins) {
        for (const bool clockwise : {true, false}) {
            for (const float amount : {0.01f, 0.125f, 0.2f, 0.375f, 0.5f, 0.6f, 0.875f, 0.99f}) {
                SCOPED_TRACE(testing::Message() << "start " << startDegrees << " clockwise " << clockwise << " amount "
                                                << amount);
                BuildFillShape(FillMethod::Radial360, origin, amount, clockwise, shape);
                ASSERT_GE(shape.size(), 3u);
                for (const Vec2 p : shape) {
                    EXPECT_GE(p.x, 0.0f);
                    EXPECT_LE(p.x, 1.0f);
                    EXPECT_GE(p.y, 0.0f);
                    EXPECT_LE(p.y, 1.0f);
                }
                if (std::fmod(amount * 8.0f, 1.0f) == 0.0f) {
                    EXPECT_NEAR(Area(shape), amount, 1e-5);
                }
                // Screen angles with y down: clockwise is the growing angle.
                const Vec2 end = shape.back();
                const double degrees = std::atan2(end.y - 0.5, end.x - 0.5) * 180.0 / 3.14159265358979;
                double turned = (clockwise ? degrees - startDegrees : startDegrees - degrees);
                turned = std::fmod(turned + 720.0, 360.0);
                EXPECT_NEAR(turned, amount * 360.0, 1e-3);
            }
        }
    }
}

TEST(FillShape, RadialStartsAtTheOriginsEdgeAndTurnsTheAskedWay) {
    std::vector<Vec2> shape;
    BuildFillShape(FillMethod::Radial360, FillOrigin::Bottom, 0.125f, true, shape);
    ASSERT_EQ(shape.size(), 3u);
    EXPECT_EQ(shape[0], (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(shape[1].x, 0.5f, 1e-6);
    EXPECT_NEAR(shape[1].y, 1.0f, 1e-6);
    // Clockwise on screen from the bottom goes towards the bottom-left corner.
    EXPECT_NEAR(shape[2].x, 0.0f, 1e-6);
    EXPECT_NEAR(shape[2].y, 1.0f, 1e-6);
}

TEST(FillShape, AmountsOutsideZeroToOneClamp) {
    std::vector<Vec2> shape{{9, 9}};
    BuildFillShape(FillMethod::Radial360, FillOrigin::Top, -0.5f, true, shape);
    EXPECT_TRUE(shape.empty());
    BuildFillShape(FillMethod::Horizontal, FillOrigin::Left, std::nanf(""), true, shape);
    EXPECT_TRUE(shape.empty());
    BuildFillShape(FillMethod::Vertical, FillOrigin::Bottom, 3.0f, true, shape);
    EXPECT_DOUBLE_EQ(Area(shape), 1.0);
}

TEST(FillShape, WrongOriginNamesMethodAndOrigin) {
    std::vector<Vec2> shape;
    try {
        BuildFillShape(FillMethod::Vertical, FillOrigin::Right, 0.5f, true, shape);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Render: fill method Vertical cannot start at Right");
    }
}

}  // namespace
}  // namespace Engine::Render
