// The word steps the bots' plays share: own words and random picks among the options.
#include "tools/bot/BotWords.h"

#include <array>
#include <vector>

namespace scrivora::bot {

namespace {

// Every word screen offers this many options.
constexpr int kWordOptions = 3;
// Supplies random words and turns word choices into scripted clicks and typing through the
// context's screen. The random picks draw from the generator they are given, so a play's seed and
// order of calls decide them.
constexpr std::array<std::string_view, 12> kWords{"apple", "house", "river",  "cloud",  "tiger",  "lamp",
                                                  "bread", "chair", "rocket", "garden", "violin", "candle"};

}  // namespace

std::string RandomWord(std::mt19937& random) {
    return std::string(kWords[std::uniform_int_distribution<std::size_t>(0, kWords.size() - 1)(random)]);
}

bool PickWordOption(BotPlayContext& c, std::string_view optionPrefix) {
    std::vector<platform::SceneObject*> options;
    // Options that are not usable leave no gap: with only 0 and 2 usable, index 1 means option 2.
    for (int i = 0; i < kWordOptions; ++i)
        if (platform::SceneObject* o = c.screen.FindUsable(std::string(optionPrefix) + std::to_string(i)))
            options.push_back(o);
    // Must come before the draw, since size() - 1 would wrap on an empty list.
    if (options.empty()) return false;
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(c.random);
    c.log.Line("pick " + options[pick]->Name());
    c.screen.Click(*options[pick]);
    return true;
}

platform::SceneObject* TypeAndSubmitWord(BotPlayContext& c, const platform::SceneObject& input, const std::string& text,
                                         std::string_view logAs, std::string_view submitName) {
    c.log.Line(std::string(logAs) + " '" + text + "'");
    // Looked up before the typing is scripted; a null result is passed on and means Return.
    platform::SceneObject* submit = c.screen.FindUsable(submitName);
    c.screen.TypeAndSubmit(input, text, submit);
    return submit;
}

}  // namespace scrivora::bot
