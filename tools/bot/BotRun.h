#pragma once
// One bot: a whole client of the real client code in this process, headless (UI model
// without a window, null audio), in its own data folder. It logs in by device; on the first
// start of a new folder it signs up by mail once and logs in, which links the device, and
// registers its nickname. Then it hosts through the lobby connection handler's host
// operation (the menu button's), or joins by the room code through the start-up invitation
// path, and from there only drives screens: ready, the host's settings box, and the
// mode's match screens (ChainBotPlay), back to the lobby at the ending.
#include <string>

#include "tools/bot/BotOptions.h"

namespace scrivora::bot {

enum class BotExit : int {
    Done = 0,
    TimedOut = 1,
    BadCommandLine = 2,
    Kicked = 3,
    ConnectionLost = 4,
    LoginFailed = 5,
    NoLobby = 6,
};

// Runs until the bot is done, gives up or `stop` turns true (a signal: it leaves, exit Done).
BotExit RunBot(const BotOptions& options, const char* argv0, const volatile int* stop);

}  // namespace scrivora::bot
