// Replays a drawing stroke by stroke in at most about 50 pauses, whatever its size.
#include "modes/chain/presentation/StrokeReplay.h"

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

std::size_t StrokeReplay::StrokesPerStep(std::size_t strokes) { return (strokes + kMaxSteps - 1) / kMaxSteps; }

double StrokeReplay::PauseAfter(const LineInformation& last, bool fast) {
    if (last.Points.size() == 1) return fast ? kPointPauseFast : kPointPauseNormal;
    return fast ? kLinePauseFast : kLinePauseNormal;
}

std::size_t StrokeReplay::SpawnStep(const std::vector<LineInformation>& lines, std::size_t& cursor, std::size_t perStep,
                                    IReplayCanvas& canvas, const LineInformation*& last) {
    std::size_t spawned = 0;
    while (cursor < lines.size() && spawned < perStep) {
        const LineInformation& line = lines[cursor++];
        if (!SpawnedLines.insert(line.Ident).second) continue;
        canvas.SpawnLine(line);
        last = &line;
        ++spawned;
    }
    return spawned;
}

platform::TimedStep StrokeReplay::Play(std::vector<LineInformation> lines, bool fast, IReplayCanvas& canvas) {
    IsWaitingForLineSpawnToFinish = true;
    const std::size_t perStep = StrokesPerStep(lines.size());
    std::size_t cursor = 0;
    while (perStep > 0 && cursor < lines.size()) {
        const LineInformation* last = nullptr;
        // A step cut short by the end of the list gets no pause of its own: the hold follows.
        if (SpawnStep(lines, cursor, perStep, canvas, last) < perStep || last == nullptr) break;
        if (!fast) canvas.PlayPenStroke();
        co_await platform::WaitSeconds(PauseAfter(*last, fast));
    }
    co_await platform::WaitSeconds(kHoldAfterLastStroke);
    IsWaitingForLineSpawnToFinish = false;
}

}  // namespace scrivora
