#pragma once
// The text rule the list filters share: a blank text (IsBlank) does not filter; otherwise
// both sides are lower-cased and the entry's text must contain the filter's text.
#include <string_view>

namespace scrivora {

// Lower-cased containment; an empty needle is contained in anything.
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

}  // namespace scrivora
