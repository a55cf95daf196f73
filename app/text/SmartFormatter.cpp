// Fills "{name}" placeholders in one left-to-right pass; "{{" and "}}" are literal braces, and a
// malformed pattern or an unknown name gives a failure result with its position.
#include "app/text/SmartFormatter.h"

namespace scrivora {
namespace {

// Only ASCII letters, digits and the underscore count. A byte of a multi-byte character is refused
// inside a placeholder but copied unchanged outside one.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

SmartFormatResult Fail(std::string reason) { return SmartFormatResult{false, {}, std::move(reason)}; }

}  // namespace

SmartFormatResult SmartFormatter::Format(std::string_view pattern, const SmartArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // The brace that closes a placeholder never gets here, because the jump to end + 1 steps
        // over it.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return Fail("unmatched '}' at position " + std::to_string(i));
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Tested before a name is read, so "{{x}}" gives "{x}" without a lookup, and "{{{x}" with
        // x = 5 gives "{5".
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t nameStart = i + 1;
        std::size_t end = nameStart;
        while (end < pattern.size() && IsNameChar(pattern[end])) ++end;
        // The order of these three checks matters: the bounds test must come before pattern[end]
        // is read. "{ab" is unclosed at 0, "{a b}" has an unexpected character at 2, and "{}"
        // passes both tests and is then refused as empty.
        if (end >= pattern.size()) return Fail("unclosed '{' at position " + std::to_string(i));
        if (pattern[end] != '}') return Fail("unexpected character in placeholder at position " + std::to_string(end));
        if (end == nameStart) return Fail("empty placeholder at position " + std::to_string(i));
        const std::string_view name = pattern.substr(nameStart, end - nameStart);
        const auto found = args.find(name);
        if (found == args.end()) return Fail("no argument named '" + std::string(name) + "'");
        out += found->second;
        i = end + 1;
    }
    return SmartFormatResult{true, std::move(out), {}};
}

}  // namespace scrivora
