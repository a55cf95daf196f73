// Tests the object pool's growth and reuse and the lifetime components on the stepped runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/scene/LifetimeComponents.h"
#include "core/PerformanceMonitor.h"
#include "core/scene/SceneObjectPool.h"
#include "core/SmoothedValue.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Checks pooled scene objects, lifetime components, an integer moving average, a frame-rate span
// and two developer components. The fixture inherits the stepped runtime, so scene time moves only
// when a test calls Frame or Frames. The SmoothedValue and FPSSpan tests feed their samples in
// directly and need no fixture. Tests that touch process-wide state, such as the mobile flag, put
// it back themselves.
class PoolAndComponentsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Base classes are constructed before members, so the runtime already exists when this
    // initialiser creates a scene object.
    SceneObject* container = SceneObject::Create("container");
    // The callback puts one RunnerComponent on a copy, which lets GetLeased find exactly one
    // component per leased object.
    platform::ObjectTemplate row{"row", [](SceneObject& o) { o.AddComponent<testsupport::RunnerComponent>(); }};
};

TEST_F(PoolAndComponentsTest, PoolGrowsByTheLeasedCountAndReusesTheOldestIdleCopy) {
    SceneObjectPool pool(row, container);
    EXPECT_EQ(container->ChildCount(), 8u);
    EXPECT_EQ(pool.AvailableCount(), 8u);
    std::vector<SceneObject*> leased;
    for (int i = 0; i < 8; ++i) leased.push_back(pool.Get());
    EXPECT_EQ(container->ChildCount(), 8u);
    SceneObject* ninth = pool.Get();  // grows by the 8 leased
    EXPECT_EQ(container->ChildCount(), 16u);
    EXPECT_EQ(pool.LeasedCount(), 9u);
    EXPECT_EQ(pool.AvailableCount(), 7u);
    EXPECT_TRUE(ninth->ActiveSelf());
    EXPECT_FALSE(ninth->HiddenInHierarchy());

    // The released copy joins the back of the queue, behind the 7 idle copies left from the
    // growth.
    pool.Release(leased[2]);
    EXPECT_FALSE(leased[2]->ActiveSelf());
    EXPECT_TRUE(leased[2]->HiddenInHierarchy());
    // The queue is first in, first out: the idle copies made by the growth come first.
    for (int i = 0; i < 7; ++i) pool.Get();
    EXPECT_EQ(pool.Get(), leased[2]);
    // 17 calls to Get less one Release leave 16 leased: 8 + 1 - 1 + 7 + 1.
    EXPECT_EQ(pool.GetLeased<testsupport::RunnerComponent>().size(), 17u - 1u);
}

TEST_F(PoolAndComponentsTest, EmptyPoolStillServesAndReleaseAllAndDestroy) {
    SceneObjectPool pool(row, container, -1, 0);
    SceneObject* first = pool.Get();
    ASSERT_NE(first, nullptr);
    pool.Get();
    pool.Get();
    EXPECT_EQ(pool.LeasedCount(), 3u);
    // The idle count is read here instead of being fixed, so the test does not depend on how far
    // an empty pool grows, only on the three releases adding three.
    const std::size_t idle = pool.AvailableCount();
    pool.ReleaseAll();
    EXPECT_EQ(pool.LeasedCount(), 0u);
    EXPECT_EQ(pool.AvailableCount(), idle + 3u);
    pool.Destroy();
    Frame();
    EXPECT_EQ(container->ChildCount(), 0u);
}

TEST_F(PoolAndComponentsTest, TimeToLiveInRealTimeIgnoresTheTimeScale) {
    auto* effect = SceneObject::Create("effect");
    auto* ttl = SceneObjectTTL::Apply(*effect, 1.0f);
    int expired = 0;
    ttl->OnExpired.Subscribe([&] { ++expired; });
    // The handle turns false once the object is destroyed, whereas the raw pointer would dangle
    // after the expiry.
    platform::Handle<SceneObject> handle(effect);
    runtime.SetTimeScale(0);
    // Nine frames of 0.1 s make 0.9 s of real time, short of the 1 s limit; three more reach 1.2
    // s.
    Frames(9);
    EXPECT_TRUE(handle);
    Frames(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(expired, 1);

    auto* kept = SceneObject::Create("kept");
    SceneObjectTTL::Apply(*kept, 0.2f)->RealTime = false;
    SceneObjectTTL::UnApply(*kept);
    runtime.SetTimeScale(1);
    // Half a second of scaled time is well past the 0.2 s limit, so only the UnApply keeps the
    // object alive.
    Frames(5);
    EXPECT_TRUE(platform::Handle<SceneObject>(kept));
}

TEST_F(PoolAndComponentsTest, HideIfMobileOnlyOnPhones) {
    auto* desk = SceneObject::Create("desk");
    desk->AddComponent<HideIfMobile>();
    EXPECT_TRUE(desk->ActiveSelf());
    // The flag has to be set before the component is added and is reset before the check, which
    // also shows that a hidden object stays hidden.
    GlobalVars::SetIsMobile(true);
    auto* phone = SceneObject::Create("phone");
    phone->AddComponent<HideIfMobile>();
    GlobalVars::SetIsMobile(false);
    EXPECT_FALSE(phone->ActiveSelf());
}

TEST(SmoothedValueTest, MeansWithAndWithoutDroppedSamples) {
    SmoothedValue ten(10);
    EXPECT_FALSE(ten.HasValue());
    for (int v = 1; v <= 10; ++v) ten.AddValue(v);
    EXPECT_EQ(ten.SmoothValue(), 5);   // 55 / 10
    EXPECT_EQ(ten.SmoothValue(5), 4);  // samples 6, 5, 4, 3, 2
    EXPECT_EQ(ten.SmoothValue(10), 5);

    SmoothedValue three(3);
    for (int v = 1; v <= 5; ++v) three.AddValue(v);  // slots 4, 5, 3; next slot 2
    EXPECT_EQ(three.SmoothValue(1), 4);              // (5 + 4) / 2
    SmoothedValue negative(2);
    negative.AddValue(-3);
    negative.AddValue(-4);
    EXPECT_EQ(negative.SmoothValue(), -3);  // truncated toward zero
    // The % operator would give -1 here; mod wraps to 2, the last slot of a three-slot ring.
    EXPECT_EQ(SmoothedValue::mod(-1, 3), 2);
}

TEST(FPSSpanTest, FastMonitorAtThirtyFramesASecond) {
    FPSSpan span("Fast monitor", 1.0f);
    for (int i = 0; i < 90; ++i) span.Sample(1.0f / 30.0f);
    // Ninety samples add up to about 3 s, but rounding of 1/30 may push the last period just out
    // of reach, hence at least 2.
    EXPECT_GE(span._samples, 2);
    EXPECT_DOUBLE_EQ(span.Min, 30.0);
    EXPECT_DOUBLE_EQ(span.FPS, 30.0);
    span.Reset();
    EXPECT_EQ(span.Frames, 0.0f);
    FPSSpan fresh("Slow monitor", 10.0f);
    // rfind with position 0 is a prefix test, so the text after "Min:" is left open.
    EXPECT_EQ(fresh.Export().rfind("[Slow monitor, Period:10 seconds, FPS:0, Min:", 0), 0u);
}

}  // namespace
}  // namespace scrivora

#include "core/scene/DeveloperComponents.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST_F(PoolAndComponentsTest, DeveloperComponentsToggleTimeAndDrawFromATable) {
    testsupport::ScopedLogCapture log;
    auto* toggle = object->AddComponent<ToggleTimescale>();
    EXPECT_EQ(toggle->LabelText(), "Set timescale to 0");
    toggle->Toggle();
    // Toggle only requests the change: the scale is still 1 here and drops to 0 during the next
    // frame.
    EXPECT_EQ(runtime.TimeScale(), 1.0);
    Frame();
    EXPECT_EQ(runtime.TimeScale(), 0.0);
    EXPECT_EQ(toggle->LabelText(), "Set timescale to 1");

    auto* tester = object->AddComponent<WeightedTableTester>();
    tester->Iterations = 3500;
    tester->RunTest();
    // The second call arrives while the first run is still going; both together log a single line.
    tester->RunTest();
    EXPECT_EQ(log.recorder->lines.size(), 1u);
    Frames(4);
    EXPECT_FALSE(tester->IsRunning());
    ASSERT_EQ(tester->Results.size(), 4u);
    EXPECT_EQ(tester->Results[0].rfind("0: ", 0), 0u);
}

}  // namespace
}  // namespace scrivora
