#pragma once
// Fills named placeholders: "{name}" is replaced by the argument of that name, "{{" and
// "}}" stand for literal braces. The pattern is read once from left to right and an
// argument's text is copied as it is, never read again, so a nickname holding "{x}" or
// markup stays literal. An unknown name, an empty or unclosed placeholder and a lone
// "}" are failures with a reason; a failure yields no text.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace scrivora {

// Named arguments of a formatted text. std::less<> lets lookups take a string_view.
using SmartArgs = std::map<std::string, std::string, std::less<>>;

struct SmartFormatResult {
    bool ok = false;
    std::string text;   // the filled text when ok
    std::string error;  // why it failed otherwise
};

class SmartFormatter {
public:
    static SmartFormatResult Format(std::string_view pattern, const SmartArgs& args);
};

}  // namespace scrivora
