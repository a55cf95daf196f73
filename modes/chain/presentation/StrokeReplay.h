#pragma once
// The stroke-by-stroke replay of one drawing in the round-end presentation. Whatever the
// drawing's size it plays in at most about 50 pauses (ceil(strokes / 50) strokes per
// step), and it spawns each stroke once by its Ident: a drawing that keeps arriving while
// it is shown restarts the replay with every stroke known so far and continues where it
// was. After the last stroke the drawing is held for 1 s. Main thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

// Where replayed strokes go (the presentation's line container) and the pen sound.
class IReplayCanvas {
public:
    virtual ~IReplayCanvas() = default;
    virtual void SpawnLine(const LineInformation& line) = 0;
    virtual void PlayPenStroke() {}
};

class StrokeReplay {
public:
    static constexpr std::size_t kMaxSteps = 50;
    static constexpr double kLinePauseNormal = 0.12;
    static constexpr double kLinePauseFast = 0.05;
    static constexpr double kPointPauseNormal = 0.07;
    static constexpr double kPointPauseFast = 0.03;
    static constexpr double kHoldAfterLastStroke = 1.0;

    // ceil(strokes / 50); 0 for none.
    static std::size_t StrokesPerStep(std::size_t strokes);
    // The pause after a step that ended with `last`: shorter after a single point.
    static double PauseAfter(const LineInformation& last, bool fast);

    // Spawns up to `perStep` strokes not spawned yet, from `cursor` on (moved past them);
    // `last` gets the last one spawned. Returns how many were spawned.
    std::size_t SpawnStep(const std::vector<LineInformation>& lines, std::size_t& cursor, std::size_t perStep,
                          IReplayCanvas& canvas, const LineInformation*& last);

    // The replay as a timed step; `IsWaitingForLineSpawnToFinish` is set while it runs.
    platform::TimedStep Play(std::vector<LineInformation> lines, bool fast, IReplayCanvas& canvas);

    // A new drawing on screen: nothing spawned yet.
    void Reset() {
        SpawnedLines.clear();
        IsWaitingForLineSpawnToFinish = false;
    }

    std::unordered_set<std::int32_t> SpawnedLines;
    bool IsWaitingForLineSpawnToFinish = false;
};

}  // namespace scrivora
