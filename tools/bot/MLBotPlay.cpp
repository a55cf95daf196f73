// Plays an ML match: picks a word and draws it with the classifier's procedural sketcher, scaled to
// the canvas.
#include "tools/bot/MLBotPlay.h"

#include <algorithm>
#include <cctype>

#include "modes/ai/classifier/LabelSketcher.h"
#include "platform/ui/RectTransform.h"
#include "tools/bot/BotWords.h"

namespace scrivora::bot {

namespace {

constexpr int kRandomStrokes = 4;
// The sketch fills this much of the canvas's height around its centre.
constexpr float kSketchScale = 0.4f;

std::string Normalised(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isspace(c) != 0) {
            if (!out.empty() && out.back() != '_') out.push_back('_');
        } else {
            out.push_back(static_cast<char>(std::tolower(c)));
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

}  // namespace

std::optional<std::vector<Stroke>> MLBotPlay::SketchOf(const std::string& shownWord, float aspect, std::uint64_t seed) {
    const std::string wanted = Normalised(shownWord);
    for (const std::string& label : LabelSketcher::KnownLabels()) {
        if (Normalised(label) != wanted) continue;
        SketchRandom random(seed);
        std::vector<Stroke> strokes;
        for (const LineInformation& line : LabelSketcher::Sketch(label, random)) {
            Stroke stroke;
            for (const auto& p : line.Points) {
                // Square on the canvas: x shrinks by the canvas's width to height.
                const float x = 0.5f + kSketchScale * p.x / std::max(aspect, 0.1f);
                const float y = 0.5f + kSketchScale * p.y;
                stroke.push_back({std::clamp(x, 0.02f, 0.98f), std::clamp(y, 0.02f, 0.98f)});
            }
            if (stroke.size() >= 2) strokes.push_back(std::move(stroke));
            if (strokes.size() == kMaxStrokes) break;
        }
        return strokes;
    }
    return std::nullopt;
}

std::string MLBotPlay::Step(BotPlayContext& c) {
    BotScreen& s = c.screen;
    for (const char* name : {"Ending.Continue", "Ending.BackToLobby"}) {
        if (platform::SceneObject* button = s.FindUsable(name)) {
            if (c.now - lastPress_ >= kPressAgainSeconds) {
                c.log.Line(std::string("press ") + name);
                s.Click(*button);
                lastPress_ = c.now;
            }
            return "MatchEnding";
        }
    }
    if (platform::SceneObject* submit = s.FindUsable("MLDraw.Submit")) {
        choseThisRound_ = false;
        platform::SceneObject* canvas = s.FindShown("MLDraw.Canvas");
        if (!drewAt_ && canvas != nullptr) {
            const std::string word = s.TextOf("MLDraw.Word");
            const auto size = platform::RectTransform::Of(*canvas).SizeDelta();
            const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
            std::optional<std::vector<Stroke>> sketch = SketchOf(word, aspect, static_cast<std::uint64_t>(c.random()));
            const std::vector<Stroke> strokes =
                sketch ? *sketch : (c.strokes.empty() ? RandomStrokes(c.random, kRandomStrokes) : c.strokes);
            const std::size_t colours = s.Draw(*canvas, strokes);
            c.log.Line("draw '" + word + "' with " + std::to_string(strokes.size()) + " strokes in " +
                       std::to_string(colours) + " colours" + (sketch ? "" : " (not a word the sketcher knows)"));
            drewAt_ = c.now;
        } else if (drewAt_ && c.now - *drewAt_ >= kSubmitAfterSeconds) {
            c.log.Line("submit the drawing");
            s.Click(*submit);
            drewAt_.reset();
        }
        return "Drawing";
    }
    drewAt_.reset();
    if (s.FindUsable("MLChooseWord.Option0") != nullptr || s.FindUsable("MLChooseWord.Option1") != nullptr) {
        if (!choseThisRound_) {
            // The check above leaves at least one option usable, so the pick always clicks.
            PickWordOption(c, "MLChooseWord.Option");
            choseThisRound_ = true;
        }
        return "ChoosingWord";
    }
    if (s.FindShown("MLPresentation.Screen") != nullptr) {
        choseThisRound_ = false;
        // Each verdict once, when its stars show: what the judge said and the stars ("X": wrong).
        const bool starsShown = s.FindShown("MLPresentation.Stars") != nullptr;
        if (starsShown && !verdictLogged_) {
            // The stars are pictures: the loss mark is "X", else the number of stars shown.
            int stars = 0;
            for (int i = 0; i < 4; ++i)
                if (s.FindShown("MLPresentation.Star" + std::to_string(i)) != nullptr) ++stars;
            const std::string mark = s.FindShown("MLPresentation.Loss") != nullptr ? "X" : std::to_string(stars);
            c.log.Line("verdict '" + s.TextOf("MLPresentation.Guess") + "' stars '" + mark + "'");
        }
        verdictLogged_ = starsShown;
        return "RoundEnding";
    }
    verdictLogged_ = false;
    return {};
}

}  // namespace scrivora::bot
