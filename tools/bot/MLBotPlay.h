#pragma once
// The ML match as a bot plays it: it picks one of the three words, draws the word shown
// on its tablet with the classifier's procedural sketcher (random strokes for a word the
// sketcher does not know), submits a moment later, logs each verdict of the presentation,
// and continues and leaves the ending.
// The sketches are what the shipped classifier learnt from, so a bot's drawing often
// scores.
#include <optional>
#include <string>
#include <vector>

#include "tools/bot/BotModePlay.h"

namespace scrivora::bot {

class MLBotPlay final : public IBotModePlay {
public:
    // The submit button is pressed this long after the drawing is on the canvas.
    static constexpr double kSubmitAfterSeconds = 1.0;
    static constexpr double kPressAgainSeconds = 2.0;

    std::string Step(BotPlayContext& context) override;

    // The word shown on the tablet as a sketch in the canvas's 0..1 square, whose width is
    // `aspect` times its height; none for a word the sketcher does not know.
    static std::optional<std::vector<Stroke>> SketchOf(const std::string& shownWord, float aspect, std::uint64_t seed);

private:
    bool choseThisRound_ = false;
    std::optional<double> drewAt_;
    double lastPress_ = -1e9;
    bool verdictLogged_ = false;
};

}  // namespace scrivora::bot
