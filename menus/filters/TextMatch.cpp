// The list filters' text rule: a blank text does not filter, otherwise a case-insensitive contains.
#include "menus/filters/TextMatch.h"

#include <string>

#include "platform/text/CaseMapping.h"

namespace scrivora {

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return true;
    return platform::ToLower(haystack).find(platform::ToLower(needle)) != std::string::npos;
}

}  // namespace scrivora
