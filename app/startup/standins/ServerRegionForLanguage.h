#pragma once
// Stands in for the characters' region table (ServerRegionDictionary.GetRegionForLanguage),
// which the lobby's region enumeration sits above the application: the preferred server
// region of a UI language, by the region's enumeration name.
#include <string>

#include "app/text/Language.h"

namespace scrivora {

// English, Spanish, Portuguese: "Global"; German, French, Russian, Polish, Italian: "EMEA";
// both Chinese, Japanese, Korean: "ASIA"; anything else "Global".
std::string StandInServerRegionForLanguage(Language language);

}  // namespace scrivora
