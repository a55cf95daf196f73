#pragma once
// The word steps the modes' plays share: a word from the bot's own list when it has to
// come up with one, a random pick among the word options a screen offers, and a word
// typed into an input and submitted. Each mode names its own widgets.
#include <random>
#include <string>
#include <string_view>

#include "tools/bot/BotModePlay.h"

namespace scrivora::bot {

// One word of the bot's list, drawn with `random`.
std::string RandomWord(std::mt19937& random);

// Clicks one of the usable options "<optionPrefix>0" to "<optionPrefix>2", chosen with the
// context's random; false when none is usable.
bool PickWordOption(BotPlayContext& c, std::string_view optionPrefix);

// Logs "<logAs> '<text>'", types the text into the input and submits it with the usable
// button `submitName` (Return when there is none). Returns that button, or null, so a
// play can count it as acted on.
platform::SceneObject* TypeAndSubmitWord(BotPlayContext& c, const platform::SceneObject& input, const std::string& text,
                                         std::string_view logAs, std::string_view submitName);

}  // namespace scrivora::bot
