#pragma once
// The match router's chat partner: player lines go to the client's chat log, system lines
// become log lines with their text looked up, and names are made display-safe (cleaned,
// and replaced by the stable replacement name when the local player hides names). A mode's
// round manager hands one to its router. Main thread only.
#include <functional>
#include <string>

#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class MatchContext;

class MatchChatPartner final : public IMatchChat {
public:
    explicit MatchChatPartner(MatchContext& match) : match_(match) {}

    void ReceiveUserChat(const UserChatLine& line) override;
    void ReceiveSystemChat(const SystemChatLine& line) override;
    std::string HashNickIfNeeded(const std::string& nick) override;
    std::string DisplaySafeName(const SkiffPresence& player) override;

private:
    MatchContext& match_;
};

}  // namespace scrivora
