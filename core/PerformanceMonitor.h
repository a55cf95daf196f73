#pragma once
// Frame-rate spans sampled once per frame; their summary goes into issue reports.
#include <array>
#include <limits>
#include <string>

#include "platform/runtime/SingletonComponent.h"

namespace scrivora {

struct FPSSpan {
    std::string Name;
    float Period = 1;  // seconds per sample
    float Accum = 0;   // seconds since the last sample
    float Frames = 0;  // frames since the last sample
    double Min = std::numeric_limits<double>::max();
    double Max = -std::numeric_limits<double>::max();
    double FPS = 0;  // the last sample
    int _samples = 0;

    FPSSpan(std::string name, float period) : Name(std::move(name)), Period(period) {}
    void Sample(float dt);
    void Reset() {
        Accum = 0;
        Frames = 0;
    }
    // "[{name}, Period:{period} seconds, FPS:{last}, Min:{min}, Max:{max}, Total Samples:{n}]"
    std::string Export() const;
};

class PerformanceMonitor final : public platform::SingletonComponent<PerformanceMonitor> {
public:
    PerformanceMonitor();

    bool _shouldExportToConsole = false;
    bool _shouldReset = false;
    std::array<FPSSpan, 3> _spans;

    void ResetSpans();
    std::string ToString() const;
    void DumpToConsole() const;

protected:
    void OnInstanceCreated() override;
    void OnUpdate() override;
};

}  // namespace scrivora
