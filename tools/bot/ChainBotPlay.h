#pragma once
// The Chain match as a bot plays it: a table from widget name to action, in the order the
// screens are looked at. Whichever listed widget is shown and usable gets its action: pick
// a word option, roll the word dice and send its word (else type one), accept the word, draw strokes and submit, type a
// guess and submit, next slide, vote, pick a favourite and confirm, continue at the ending and back to the lobby. An
// action is not repeated on the same widget while it stays shown, except for plain buttons, which are pressed again
// after a while (a slide's Next stays).
#include <map>
#include <string_view>

#include "tools/bot/BotModePlay.h"

namespace scrivora::bot {

enum class ChainAct { PickWordOption, Shuffle, TypeWord, Press, Draw, Guess, Vote, Curate };

struct ChainWidgetRow {
    std::string_view widget;
    std::string_view phase;
    ChainAct act;
};

// Read by the play and by tests.
const std::vector<ChainWidgetRow>& ChainWidgetTable();

class ChainBotPlay final : public IBotModePlay {
public:
    std::string Step(BotPlayContext& context) override;

private:
    bool Act(BotPlayContext& c, const ChainWidgetRow& row, platform::SceneObject& widget);

    // The widgets acted on and when; forgotten once they are no longer shown.
    std::map<const platform::SceneObject*, double> done_;
    // Further widgets the last action used (its submit button), counted as acted on too.
    std::vector<const platform::SceneObject*> alsoDone_;
};

}  // namespace scrivora::bot
