/*
 * Maps a UI language to a region name with a switch; a language without its own case, English
 * included, gets "Global", so a new one compiles without an entry.
 */
#include "app/startup/standins/ServerRegionForLanguage.h"

namespace scrivora {

std::string StandInServerRegionForLanguage(Language language) {
    switch (language) {
        case Language::German:
        case Language::French:
        case Language::Russian:
        case Language::Polish:
        case Language::Italian: return "EMEA";
        case Language::SChinese:
        case Language::Japanese:
        case Language::Korean:
        case Language::TChinese: return "ASIA";
        default: return "Global";
    }
}

}  // namespace scrivora
