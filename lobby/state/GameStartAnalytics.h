#pragma once
// The design events the host sends when a match starts, in their fixed order, each
// "GameStart:{mode}:...". `defaultListLanguage` names the language of the built-in list
// whose id the record carries, or nothing for a custom or blank list.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

std::vector<std::string> GameStartDesignEvents(
    const GameSpec& spec, const std::function<std::optional<std::string>(const std::string&)>& defaultListLanguage);

}  // namespace scrivora
