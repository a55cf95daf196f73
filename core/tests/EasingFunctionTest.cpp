// Checks every easing curve against reference values and at the ends of its range.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/EasingFunction.h"

namespace scrivora {
namespace {

// Holds one row of expected values per easing curve and runs the curves against them through the
// lookup function. The same row serves two ranges, since a curve from start to end is its unit
// value scaled by the difference and shifted by the start. Separate tests cover the lookup by
// number, progress outside 0 to 1, and the curves made of several pieces or leaving their range.
struct EaseRow {
    Ease ease;
    std::array<float, 5> at;  // values at progress 0, 0.25, 0.5, 0.75 and 1 from 0 to 1
};

// Reference values computed separately, in double precision, from the curve definitions.
constexpr EaseRow kTable[] = {
    {Ease::EaseInQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::EaseOutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::EaseInOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::EaseInCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::EaseOutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::EaseInOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::EaseInQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::EaseOutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::EaseInOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::EaseInQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::EaseOutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::EaseInOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::EaseInSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::EaseOutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::EaseInOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::EaseInExpo, {0.0009765625f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::EaseOutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 0.9990234f}},
    {Ease::EaseInOutExpo, {0.0004882812f, 0.015625f, 0.5f, 0.984375f, 0.9995117f}},
    {Ease::EaseInCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::EaseOutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::EaseInOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::Spring, {0.0f, 0.6633367f, 1.051016f, 0.9863451f, 1.0f}},
    {Ease::EaseInBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::EaseOutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::EaseInOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {Ease::EaseInBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::EaseOutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::EaseInOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::EaseInElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::EaseOutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::EaseInOutElastic, {0.0f, -0.0078125f, 0.5f, 1.007812f, 1.0f}},
};

// The table also records curves that miss their ends: EaseInExpo starts at 2 to the power -10,
// 0.0009765625, and EaseOutExpo stops at 0.9990234. Code that needs the exact end value has to set
// it itself after the last step.
TEST(EasingFunctionTest, EveryCurveAtFixedPointsAndOnAShiftedRange) {
    // A curve added to the count without a row here stops the build instead of going untested.
    static_assert(std::size(kTable) == EasingFunction::kCount);
    // The order must match the columns of EaseRow::at, because both are read with the same index.
    constexpr float kProgress[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const auto& row : kTable) {
        auto f = EasingFunction::GetEasingFunction(row.ease);
        ASSERT_NE(f, nullptr) << static_cast<int>(row.ease);
        for (int i = 0; i < 5; ++i) {
            // The table values are rounded to about seven digits, hence a tolerance rather than
            // equality. The range from 2 to 6 multiplies any error by 4, so its check allows more.
            EXPECT_NEAR(f(0.0f, 1.0f, kProgress[i]), row.at[i], 2e-6f)
                << "ease " << static_cast<int>(row.ease) << " at " << kProgress[i];
            // From 2 to 6 every curve is 2 + 4 x its unit value.
            EXPECT_NEAR(f(2.0f, 6.0f, kProgress[i]), 2.0f + 4.0f * row.at[i], 1e-5f)
                << "ease " << static_cast<int>(row.ease) << " at " << kProgress[i];
            // An empty range must stay at its value for any progress; a NaN from dividing by the
            // zero difference would fail this comparison.
            EXPECT_FLOAT_EQ(f(3.5f, 3.5f, kProgress[i]), 3.5f) << static_cast<int>(row.ease);
        }
    }
}

// The numbers 0 to 31 are part of the contract: a new entry in the middle of the enumeration would
// shift the later ones, and 21 would no longer give Linear. Numbers outside the range give a null
// pointer, which the caller has to test before calling.
TEST(EasingFunctionTest, LookupByNumberAndOutOfRange) {
    EXPECT_EQ(EasingFunction::GetEasingFunction(21), &EasingFunction::Linear);
    EXPECT_EQ(EasingFunction::GetEasingFunction(0), &EasingFunction::EaseInQuad);
    EXPECT_EQ(EasingFunction::GetEasingFunction(31), &EasingFunction::EaseInOutElastic);
    EXPECT_EQ(EasingFunction::GetEasingFunction(32), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunction(-1), nullptr);
}

TEST(EasingFunctionTest, ClampingCurvesHoldTheirEndsAndOthersExtrapolate) {
    EXPECT_EQ(EasingFunction::Linear(0, 1, -0.5f), 0.0f);
    EXPECT_EQ(EasingFunction::Linear(0, 1, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(EasingFunction::Spring(0, 1, -2.0f), 0.0f);
    EXPECT_FLOAT_EQ(EasingFunction::Spring(0, 1, 3.0f), 1.0f);
    // Clamping matters here: without it progress -1 would give 1 instead of 0, and progress 2
    // would take the root of 1 - 4.
    EXPECT_FLOAT_EQ(EasingFunction::EaseInCirc(0, 1, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInCirc(0, 1, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInQuad(0, 1, 2.0f), 4.0f);
    // No clamping in this curve: (3 - 1) squared is 4, and the root of 1 - 4 is NaN. In the next
    // one 1.6 doubles to 3.2, less 2 is 1.2, and 1 - 1.44 is negative too.
    EXPECT_TRUE(std::isnan(EasingFunction::EaseOutCirc(0, 1, 3.0f)));
    EXPECT_TRUE(std::isnan(EasingFunction::EaseInOutCirc(0, 1, 1.6f)));
}

TEST(EasingFunctionTest, BounceArcsAndBackDips) {
    // One sample for each of the four arcs, which meet at 1/2.75, 2/2.75 and 2.5/2.75. The first
    // is 7.5625 * 0.2 * 0.2 = 0.3025; at 0.5 the second arc gives 0.75 + 0.015625.
    EXPECT_NEAR(EasingFunction::EaseOutBounce(0, 1, 0.2f), 0.3025f, 1e-6f);
    EXPECT_NEAR(EasingFunction::EaseOutBounce(0, 1, 0.5f), 0.765625f, 1e-6f);
    EXPECT_NEAR(EasingFunction::EaseOutBounce(0, 1, 0.9f), 0.988125f, 1e-6f);
    EXPECT_NEAR(EasingFunction::EaseOutBounce(0, 1, 0.95f), 0.9845312f, 1e-6f);
    EXPECT_EQ(EasingFunction::EaseOutBounce(0, 1, 1.0f), 1.0f);
    EXPECT_LT(EasingFunction::EaseInOutBack(0, 1, 0.1f), 0.0f);
    EXPECT_GT(EasingFunction::EaseInOutBack(0, 1, 0.9f), 1.0f);
    // The two halves of the curve meet here, so either branch has to give the middle value.
    EXPECT_NEAR(EasingFunction::EaseInOutElastic(0, 1, 0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace scrivora
