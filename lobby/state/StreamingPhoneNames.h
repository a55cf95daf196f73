#pragma once
// The phone players a streaming host is told about when they keep the match from starting:
// "[name], [name]" from each phone player's relay name (its account id without one). The
// names come from peers and go into a rich-text box, so each is sanitised as a nickname.
#include <functional>
#include <optional>
#include <string>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

std::string StreamingPhonePlayerNames(
    const GameSpec& spec, const std::function<std::optional<std::string>(const std::string& userId)>& relayName);

}  // namespace scrivora
