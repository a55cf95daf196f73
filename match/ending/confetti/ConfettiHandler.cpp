// Throws confetti where the screen is tapped during the ending, at most once per interval and never
// through buttons.
#include "match/ending/confetti/ConfettiHandler.h"

#include <algorithm>
#include <random>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiRaycaster.h"

namespace scrivora {

namespace {

// Slightly under the interval, so taps exactly one interval apart on a stepped clock pass.
constexpr double kIntervalSlack = 1e-6;

}  // namespace

ConfettiHandler::ConfettiHandler(ConfettiHooks hooks) : hooks_(std::move(hooks)) {
    ConfettiTemplate.palette = {platform::Color::FromRgba32(0xF25C54FF), platform::Color::FromRgba32(0xF7B267FF),
                                platform::Color::FromRgba32(0x4ECDC4FF), platform::Color::FromRgba32(0x5B8DEFFF),
                                platform::Color::FromRgba32(0xB388EBFF), platform::Color::FromRgba32(0xFFE66DFF)};
}

void ConfettiHandler::OnCreated() { ReadColourList(); }

void ConfettiHandler::ReadColourList() {
    colours_.clear();
    // A service listed twice keeps its last entry. The map is a copy, so later edits to
    // StreamingColorList take effect only after another call.
    for (const auto& info : StreamingColorList) colours_[info.service] = info;
}

platform::Vector2 ConfettiHandler::ScreenSize() const {
    return hooks_.screenSize ? hooks_.screenSize() : platform::ScreenSettings::Main().SizePixels();
}

// A blocksTap hook decides alone; the raycast below runs only without one.
bool ConfettiHandler::BlocksTap(platform::Vector2 screen) const {
    if (hooks_.blocksTap) return hooks_.blocksTap(screen);
    std::vector<platform::RaycastResult> hits;
    platform::UiRaycaster::RaycastAll(screen, hits);
    for (const auto& hit : hits) {
        const platform::SceneObject* object = hit.object.Get();
        if (object == nullptr) continue;
        // The tag counts only on the hit object itself, while the button is also looked up through
        // its parents, so a tap on a label inside a button is blocked too.
        if (object->HasTag("PreventConfetti") || object->GetComponentInParent<platform::Button>() != nullptr)
            return true;
    }
    return false;
}

void ConfettiHandler::OnUpdate() {
    std::erase_if(live_, [](const auto& burst) { return burst.Get() == nullptr || burst->burst.Finished(); });
    const platform::Input& in = input ? *input : platform::Input::Main();
    if (in.PrimaryPointerDown()) Tap(in.PrimaryPointerPosition());
}

// Returns true once a tap has passed every test, even if the live-burst cap then refused the local
// burst. A tap refused by the interval leaves lastTap_ alone, so rapid tapping still gets through
// once per interval.
bool ConfettiHandler::Tap(platform::Vector2 screen) {
    if (!hooks_.gameIsEnding || !hooks_.gameIsEnding()) return false;
    // The interval is taken before the button test: a tap on a button starts a new one too.
    const double now = GetRuntime().UnscaledTime();
    if (now - lastTap_ < kTapIntervalSeconds - kIntervalSlack) return false;
    lastTap_ = now;
    const platform::Vector2 size = ScreenSize();
    // Also keeps the divisions below from dividing by zero.
    if (size.x <= 0 || size.y <= 0) return false;
    if (BlocksTap(screen)) return false;
    SpawnConfettiOnInstance(screen, Platform::None);
    // Sent as fractions of the screen, so that SpawnConfetti can scale them to another resolution:
    // x 480 of 1920 travels as 0.25 and lands at 270 on a screen 1080 wide.
    if (hooks_.sendToOthers) hooks_.sendToOthers(SerializableV2(screen.x / size.x, screen.y / size.y));
    return true;
}

bool ConfettiHandler::SpawnConfetti(const SerializableV2& viewPosition) {
    const platform::Vector2 size = ScreenSize();
    if (size.x <= 0 || size.y <= 0) return false;
    return SpawnConfettiOnInstance({viewPosition.x * size.x, viewPosition.y * size.y}, Platform::None);
}

// The interval is kept per sender, so one busy sender doesn't hold back the others. A refused call
// adds to refused_ and leaves the sender's time unchanged.
bool ConfettiHandler::SpawnRemoteConfetti(const std::string& senderId, const SerializableV2& viewPosition) {
    const double now = GetRuntime().UnscaledTime();
    auto found = lastRemoteTap_.find(senderId);
    if (found != lastRemoteTap_.end() && now - found->second < kTapIntervalSeconds - kIntervalSlack) {
        ++refused_;
        return false;
    }
    lastRemoteTap_[senderId] = now;
    return SpawnConfetti(viewPosition);
}

// Returns the number of bursts scheduled, not shown: each one meets the live-burst cap only when
// its delay ends.
int ConfettiHandler::SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& countDict) {
    if (countDict.empty()) return 0;
    const platform::Vector2 size = ScreenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return 0;
    static thread_local std::mt19937 random(std::random_device{}());
    const auto coordinate = [](int extent) {
        // From the margin up to (not including) extent - margin; the middle on a tiny screen.
        const int lo = kBombMargin, hi = extent - kBombMargin - 1;
        // The distribution needs lo <= hi. With a margin of 50, an extent of 100 would give 50 to
        // 49, so the middle, 50, is returned instead.
        if (hi < lo) return extent / 2;
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int scheduled = 0;
    for (const auto& [platform, count] : countDict) {
        // A negative count becomes 0 and schedules nothing for that platform.
        const std::int32_t kept = std::clamp(count, 0, kMaxBurstsPerPlatform);
        if (kept != count)
            LogHelper::Warn("Confetti bomb count " + std::to_string(count) + " cut to " + std::to_string(kept));
        for (std::int32_t i = 0; i < kept; ++i) {
            const double delay = std::uniform_real_distribution<double>(0.0, kMaxBombDelaySeconds)(random);
            const platform::Vector2 at{static_cast<float>(coordinate(w)), static_cast<float>(coordinate(h))};
            // Raised before the step starts and lowered when its wait ends, so the count covers
            // the bursts still waiting.
            ++pendingBombs_;
            StartStep(DelayedBurst(delay, at, platform));
            ++scheduled;
        }
    }
    return scheduled;
}

// The parameters are taken by value because the coroutine outlives the loop iteration that started
// it; references to that loop's locals would dangle after the wait.
platform::TimedStep ConfettiHandler::DelayedBurst(double delay, platform::Vector2 screen, Platform platform) {
    co_await platform::WaitSeconds(delay);
    --pendingBombs_;
    SpawnConfettiOnInstance(screen, platform);
}

bool ConfettiHandler::SpawnConfettiOnInstance(platform::Vector2 screen, Platform platform) {
    // Pruned here as well as in OnUpdate, because several bursts can arrive between two updates
    // and finished ones would otherwise use up the cap.
    std::erase_if(live_, [](const auto& burst) { return burst.Get() == nullptr || burst->burst.Finished(); });
    if (live_.size() >= kMaxLiveBursts) {
        ++refused_;
        return false;
    }
    platform::RectTransform* parent = ConfettiParent.Get();
    // Without a ConfettiParent, the burst hangs under this component's own object.
    platform::SceneObject* parentObject = parent ? &parent->Object() : &Object();
    platform::RectTransform& parentRect = platform::RectTransform::Of(*parentObject);
    platform::Vector3 local;
    // If the point can't be converted to the parent's space, the raw screen position is used as
    // the local one.
    if (!parentRect.InverseTransformPoint({screen.x, screen.y, 0}, local)) local = {screen.x, screen.y, 0};
    platform::SceneObject* object = platform::SceneObject::Create(GetRuntime(), "Confetti", parentObject);
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.SetSizeDelta({0, 0});
    rect.SetLocalPosition({local.x, local.y, 0});
    rect.SetLocalScale({1, 1, 1});
    auto* burst = object->AddComponent<platform::ParticleBurstGraphic>();
    burst->burst = platform::ParticleBurst(ConfettiTemplate, seed_++);
    // Platform::None, or a service without a colour of its own, keeps the template's palette.
    if (platform != Platform::None) {
        if (auto found = colours_.find(platform); found != colours_.end() && found->second.hasColor)
            burst->burst.SetStartColor(found->second.color);
    }
    live_.push_back(burst);
    // The object is destroyed after a fixed life, and its handle in live_ then reads null, which
    // the pruning checks for. A burst that finishes earlier leaves live_ before its object goes.
    platform::SceneObject::Destroy(object, kBurstLifeSeconds);
    return true;
}

// Counts without pruning, so the result can be lower than live_.size() until the next update or
// spawn.
std::size_t ConfettiHandler::LiveBursts() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const auto& burst) {
        return burst.Get() != nullptr && !burst->burst.Finished();
    }));
}

}  // namespace scrivora
