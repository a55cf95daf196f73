// Plays the battle royale: watches the countdown and draws each round's label without its article.
#include "tools/bot/RoyaleBotPlay.h"

#include <string_view>

#include "platform/ui/RectTransform.h"
#include "tools/bot/MLBotPlay.h"

namespace scrivora::bot {

namespace {
constexpr int kRandomStrokes = 4;

// The label as the round shows it may carry its article ("a circle").
std::string WithoutArticle(const std::string& label) {
    for (const std::string_view article : {"a ", "an ", "A ", "An "})
        if (label.rfind(article, 0) == 0) return label.substr(article.size());
    return label;
}
}  // namespace

std::string RoyaleBotPlay::Step(BotPlayContext& c) {
    BotScreen& s = c.screen;
    for (const char* name : {"BRWinDialogue.OK", "BRLossDialogue.OK"}) {
        if (platform::SceneObject* ok = s.FindUsable(name)) {
            if (c.now - lastPress_ >= kPressAgainSeconds) {
                c.log.Line("the battle royale says '" +
                           s.TextOf(name[2] == 'W' ? "BRWinDialogue.Points" : "BRLossDialogue.Text") + "'");
                c.log.Line(std::string("press ") + name);
                s.Click(*ok);
                lastPress_ = c.now;
            }
            return "MatchEnding";
        }
    }
    // The canvas's OK shows in a round only (the waiting practice canvas has none).
    // (It may show for a frame as the scene opens, before the round's label.)
    platform::SceneObject* submit = s.FindUsable("BRDraw.Submit");
    const std::string word = s.TextOf("BRRoundInfo.Word");
    if (submit != nullptr && !word.empty()) {
        platform::SceneObject* canvas = s.FindShown("BRDraw.Canvas");
        // The tablet slides in with the round: the strokes go on once it stands still.
        const auto corner =
            canvas != nullptr ? platform::RectTransform::Of(*canvas).WorldCorners()[0] : platform::Vector3{0, 0, 0};
        if (!canvasAt_ || canvasAt_->x != corner.x || canvasAt_->y != corner.y) {
            canvasAt_ = corner;
            canvasSteadySince_ = c.now;
        }
        const bool steady = c.now - canvasSteadySince_ >= kSteadySeconds;
        if (!drewAt_ && canvas != nullptr && steady) {
            const auto size = platform::RectTransform::Of(*canvas).SizeDelta();
            const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
            auto sketch = MLBotPlay::SketchOf(WithoutArticle(word), aspect, static_cast<std::uint64_t>(c.random()));
            const std::vector<Stroke> strokes =
                sketch ? *sketch : (c.strokes.empty() ? RandomStrokes(c.random, kRandomStrokes) : c.strokes);
            s.Draw(*canvas, strokes);
            c.log.Line("draw '" + word + "' with " + std::to_string(strokes.size()) + " strokes" +
                       (sketch ? "" : " (not a word the sketcher knows)"));
            drewAt_ = c.now;
        } else if (drewAt_ && c.now - *drewAt_ >= kSubmitAfterSeconds) {
            c.log.Line("press BRDraw.Submit");
            s.Click(*submit);
            drewAt_.reset();
        }
        return "Drawing";
    }
    drewAt_.reset();
    canvasAt_.reset();
    if (s.FindShown("BREvaluationBoard") != nullptr) return "RoundEnding";
    if (s.FindShown("BRWait.CountDown") != nullptr && !s.TextOf("BRWait.CountDown").empty()) return "Waiting";
    return {};
}

}  // namespace scrivora::bot
