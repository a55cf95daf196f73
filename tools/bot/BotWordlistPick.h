#pragma once
// The host's pick of a word-list hub's list by its code, as a player takes a list a friend
// shared: the lobby's word-list window opens as its button opens it, the list comes from
// the hub, and the window selects it for the lobby.
#include <memory>
#include <string>

#include "platform/runtime/Runtime.h"
#include "tools/bot/BotLog.h"

namespace scrivora::bot {

class BotWordlistPick {
public:
    explicit BotWordlistPick(std::string code) : code_(std::move(code)) {}

    // One step in the host's lobby; true once the list is the lobby's or the pick failed
    // (logged either way).
    bool Step(platform::Runtime& runtime, BotLog& log);

private:
    enum class State { Opening, Fetching, Done };
    std::string code_;
    State state_ = State::Opening;
    std::shared_ptr<bool> fetched_ = std::make_shared<bool>(false);
};

}  // namespace scrivora::bot
