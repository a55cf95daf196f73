#pragma once
// How a bot plays one mode's match screens. The bot's run calls Step once a frame while
// the match scene is active and its hands are idle; the mode looks at what is shown, acts
// on at most one widget and names the phase its screens show. Chain and Sync plug in
// here; other modes add their own.
#include <random>
#include <string>

#include "tools/bot/BotLog.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BotScreen.h"

namespace scrivora::bot {

struct BotPlayContext {
    BotScreen& screen;
    std::mt19937& random;
    BotLog& log;
    const BotOptions& options;
    // The strokes of the stroke file; empty: seeded random strokes.
    const std::vector<Stroke>& strokes;
    double now = 0;  // seconds, the bot's own clock
};

class IBotModePlay {
public:
    virtual ~IBotModePlay() = default;
    // The phase the shown screens belong to ("Drawing", ...); empty when none is shown.
    virtual std::string Step(BotPlayContext& context) = 0;
};

}  // namespace scrivora::bot
