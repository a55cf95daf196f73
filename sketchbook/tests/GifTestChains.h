#pragma once
// A saved Chain match of one 3-turn chain (starter "pa:nter", round 2, 2024-03-05 14:07)
// for the GIF export tests: markup in a nick, an empty guess and an empty prompt.
#include <string>

#include "sketchbook/matches/LocalTicks.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora::gif_testing {

inline SavedChainMatchMeta Turn(const std::string& drawer, const std::string& prompt, const std::string& guesser,
                                const std::string& guess) {
    SavedChainMatchMeta t;
    t.DrawerNick = drawer;
    t.Prompt = prompt;
    t.GuessNick = guesser;
    t.Guess = guess;
    LineInformation line;
    line.Points = {{-3.0f, -2.0f}, {3.0f, 2.0f}};
    line.BrushSize = 20;
    t.Drawing = {line};
    return t;
}

inline SavedChainMatch ThreeTurnMatch() {
    SavedChainMatch m;
    m.Id = "00000000-0000-4000-8000-000000000001";
    m.MatchDate = LocalTicks::FromDateTime({2024, 3, 5, 14, 7, 0});
    m.PixelArtCanvasWidth = -1;
    m.PixelArtCanvasHeight = -1;
    m.Chains[2].push_back(SavedChain{
        "pa:nter",
        {Turn("<b>Ann</b>", "cat", "Bob", "dog"), Turn("Bob", "dog", "Cid", ""), Turn("Cid", "", "Dee", "owl")}});
    return m;
}

}  // namespace scrivora::gif_testing
