// Samples frame rates into spans and exports their summary in shortest number form.
#include "core/PerformanceMonitor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

namespace {

// The number is written without regard to the locale, so the decimal separator is a point. The
// text is not null-terminated, which is why the string is built from the end pointer.
template <typename T>
std::string Shortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Counts frames until a full period has passed, then turns the count into a rate. With a period of
// 1 and frames of 0.25 seconds, the fourth call brings Accum to 1 and gives 4 / 1 = 4 FPS. Time
// beyond the period stays in Accum for the next sample.
void FPSSpan::Sample(float dt) {
    Accum += dt;
    Frames += 1;
    if (Accum < Period) return;
    Accum -= Period;
    const float fps = Frames / Period;
    FPS = std::nearbyint(static_cast<double>(fps) * 10.0) / 10.0;  // one decimal, ties to even
    Frames = 0;
    ++_samples;
    // Min and Max start at opposite extremes of double, so the first sample replaces both.
    Min = std::min(Min, FPS);
    Max = std::max(Max, FPS);
}

std::string FPSSpan::Export() const {
    return "[" + Name + ", Period:" + Shortest(Period) + " seconds, FPS:" + Shortest(FPS) + ", Min:" + Shortest(Min) +
           ", Max:" + Shortest(Max) + ", Total Samples:" + std::to_string(_samples) + "]";
}

PerformanceMonitor::PerformanceMonitor()
    : _spans{FPSSpan("Realtime monitor", 1.0f / 60.0f), FPSSpan("Fast monitor", 1.0f), FPSSpan("Slow monitor", 10.0f)} {
}

void PerformanceMonitor::OnInstanceCreated() {
    if (Object().Parent() == nullptr) Object().KeepAcrossSceneLoads();
}

void PerformanceMonitor::OnUpdate() {
    // Unscaled time keeps the rates independent of slowed or paused game time.
    const float dt = static_cast<float>(GetRuntime().UnscaledDeltaTime());
    for (auto& span : _spans) span.Sample(dt);
    // The reset clears only the running sums, so an export requested in the same frame still shows
    // the last FPS, Min and Max. Both flags are cleared afterwards, so one request acts once.
    if (_shouldReset) ResetSpans();
    if (_shouldExportToConsole) DumpToConsole();
    _shouldReset = false;
    _shouldExportToConsole = false;
}

void PerformanceMonitor::ResetSpans() {
    for (auto& span : _spans) span.Reset();
}

std::string PerformanceMonitor::ToString() const {
    std::string out;
    for (const auto& span : _spans) out += span.Export() + "\n";
    return out;
}

void PerformanceMonitor::DumpToConsole() const { LogHelper::Debug(ToString()); }

}  // namespace scrivora
