#pragma once
// The Sync match as a bot plays it: the caller picks one of the three words (or types
// one), the drawer draws random strokes while its tool bar shows, a guesser types a word
// of the bot's list every few seconds while the guess input shows, and the ending is
// continued and left. A harness that knows the word may hand it over (SetWordToGuess):
// the next guess is that word.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bot/BotModePlay.h"

namespace scrivora::bot {

enum class SyncAct { PickWordOption, TypeWord, Draw, Guess, Press };

struct SyncWidgetRow {
    std::string_view widget;
    std::string_view phase;
    SyncAct act;
};

const std::vector<SyncWidgetRow>& SyncWidgetTable();

class SyncBotPlay final : public IBotModePlay {
public:
    static constexpr double kGuessAgainSeconds = 3.0;
    static constexpr double kPressAgainSeconds = 2.0;

    std::string Step(BotPlayContext& context) override;
    void SetWordToGuess(std::string word) { wordToGuess_ = std::move(word); }

private:
    bool Act(BotPlayContext& c, const SyncWidgetRow& row, platform::SceneObject& widget);
    std::map<const platform::SceneObject*, double> done_;
    std::string wordToGuess_;
};

}  // namespace scrivora::bot
