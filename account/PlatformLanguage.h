#pragma once
// The UI language a first start picks from the system's language.
#include <string>
#include <string_view>

#include "net/party/MatchEnums.h"  // Language: the same twelve values as the text layer's

namespace scrivora::PlatformHandler {

// The language for a system locale id ("de_DE.UTF-8", "zh_TW", "pt_BR"); every language the
// game has no texts for gives English.
Language GetDefaultPlatformLanguage(std::string_view systemLocale);

// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG; empty when unset.
std::string DesktopSystemLocale();

}  // namespace scrivora::PlatformHandler
