#pragma once
// The battle royale as a bot plays it: while the service's match has not begun it watches
// the waiting countdown; in each round it draws the label shown above the canvas with the
// classifier's procedural sketcher (random strokes for a label it does not know) and
// presses the canvas's OK a moment later; it watches the evaluation board between rounds
// and closes the final win or loss dialogue, after which the scene goes back to the menu.
#include <optional>
#include <string>

#include "platform/ui/UiMath.h"
#include "tools/bot/BotModePlay.h"

namespace scrivora::bot {

class RoyaleBotPlay final : public IBotModePlay {
public:
    static constexpr double kSubmitAfterSeconds = 1.0;
    static constexpr double kPressAgainSeconds = 2.0;
    // The canvas has not moved for this long before the bot draws on it.
    static constexpr double kSteadySeconds = 0.5;

    std::string Step(BotPlayContext& context) override;

private:
    std::optional<double> drewAt_;
    std::optional<platform::Vector3> canvasAt_;
    double canvasSteadySince_ = 0;
    double lastPress_ = -1e9;
};

}  // namespace scrivora::bot
