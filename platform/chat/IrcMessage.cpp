// Parses IRC lines (tags, source, command, parameters) from outside input, unescaping tag values
// and refusing implausible sent times.
#include "platform/chat/IrcMessage.h"

#include <charconv>
#include <cstdint>

namespace scrivora::platform {

namespace {

// Returning nullopt_t, which converts to any optional, lets a refusal record its reason and leave
// in one statement. The error text is written only here, so a successful parse leaves the caller's
// string as it was.
std::nullopt_t Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// Accepts either ASCII letters alone, of any length, or exactly three digits. Both possibilities
// are tracked in one pass: "001" ends with digits still true, "12" starts with digits false
// because of its size, and "PRIV-MSG" loses letters at the hyphen.
bool IsCommand(std::string_view command) {
    if (command.empty()) return false;
    bool letters = true;
    bool digits = command.size() == 3;
    for (const char c : command) {
        letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        digits = digits && c >= '0' && c <= '9';
    }
    return letters || digits;
}

}  // namespace

// Linear search in the order received. The parser keeps repeated keys, so the first one wins. A
// tag sent without a value gives an empty string, which differs from nullopt for a tag that was
// not sent.
std::optional<std::string> IrcMessage::Tag(std::string_view key) const {
    for (const auto& [k, v] : tags)
        if (k == key) return v;
    return std::nullopt;
}

// Without a '!' find gives npos and substr keeps the whole source, so a bare server name comes
// back unchanged.
std::string IrcMessage::SourceNick() const { return source.substr(0, source.find('!')); }

std::string IrcMessage::Trailing() const { return params.empty() ? std::string() : params.back(); }

std::string UnescapeIrcTagValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // Steps onto the escaped character. The end check must come before the switch reads
        // value[i], and it is what drops a lone backslash at the end.
        if (++i == value.size()) break;
        switch (value[i]) {
            case ':': out += ';'; break;
            case 's': out += ' '; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: out += value[i]; break;
        }
    }
    return out;
}

// NUL is dropped rather than escaped, so unescaping restores every value except one that held a
// NUL. The reserve is only a lower bound, since an escaped character takes two bytes.
std::string EscapeIrcTagValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case ';': out += "\\:"; break;
            case ' ': out += "\\s"; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\0': break;
            default: out += c; break;
        }
    }
    return out;
}

std::optional<IrcMessage> ParseIrcLine(std::string_view line, std::string* error) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.size() > IrcLimits::kMaxLineBytes) return Fail(error, "line too long");
    // The length 3 is given explicitly because a view built from the bare literal would end at its
    // NUL and never search for it.
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return Fail(error, "line break or NUL inside the line");
    IrcMessage message;
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < line.size() && line[at] == ' ') ++at;
    };
    const auto word = [&] {
        // At the last word find gives npos, which min turns into the line's length. The position
        // is left on the space, not after it, so callers skip spaces before reading on.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view w = line.substr(at, end - at);
        at = end;
        return w;
    };
    if (at < line.size() && line[at] == '@') {
        ++at;
        const std::string_view tags = word();
        if (tags.empty()) return Fail(error, "empty tags");
        // Setting from to end + 1 ends the loop after the last tag: for "a=1;b" (5 bytes) it goes
        // 0, 4, 6. A trailing ';' costs one more round with an empty tag, which is skipped and not
        // counted.
        for (std::size_t from = 0; from <= tags.size();) {
            const std::size_t end = std::min(tags.find(';', from), tags.size());
            const std::string_view tag = tags.substr(from, end - from);
            from = end + 1;
            if (tag.empty()) continue;
            if (message.tags.size() == IrcLimits::kMaxTags) return Fail(error, "too many tags");
            const std::size_t equals = tag.find('=');
            // Splits at the first '=', so a value may hold more of them. Without one, npos makes
            // the whole tag the key.
            const std::string_view key = tag.substr(0, equals);
            if (key.empty()) return Fail(error, "tag without a key");
            message.tags.emplace_back(std::string(key), equals == std::string_view::npos
                                                            ? std::string()
                                                            : UnescapeIrcTagValue(tag.substr(equals + 1)));
        }
        skipSpaces();
    }
    if (at < line.size() && line[at] == ':') {
        ++at;
        message.source = std::string(word());
        // A space straight after the ':' gives an empty word, so ": PRIVMSG" is refused here
        // instead of taking the command as its source.
        if (message.source.empty()) return Fail(error, "empty source");
        skipSpaces();
    }
    message.command = std::string(word());
    if (!IsCommand(message.command)) return Fail(error, "no command");
    while (true) {
        skipSpaces();
        if (at >= line.size()) break;
        // Tested after the end-of-line check, so trailing spaces behind the fifteenth parameter do
        // no harm. A trailing text counts towards the limit too.
        if (message.params.size() == IrcLimits::kMaxParams) return Fail(error, "too many parameters");
        if (line[at] == ':') {
            // Takes the rest of the line with its spaces and colons, even when nothing is left:
            // "PING :" has one empty parameter.
            message.params.emplace_back(line.substr(at + 1));
            break;
        }
        message.params.emplace_back(word());
    }
    return message;
}

std::vector<std::string_view> SplitIrcLines(std::string_view frame) {
    // The views point into the frame's own memory, so they must not outlive it.
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < frame.size();) {
        const std::size_t end = std::min(frame.find('\n', from), frame.size());
        std::string_view line = frame.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

std::optional<std::string_view> CtcpActionText(std::string_view text) {
    // The literal is in two pieces because a hex escape swallows every hex digit after it: the A
    // and C of ACTION would become part of "\x01".
    constexpr std::string_view kStart =
        "\x01"
        "ACTION ";
    if (text.size() < kStart.size() || text.substr(0, kStart.size()) != kStart) return std::nullopt;
    text.remove_prefix(kStart.size());
    if (!text.empty() && text.back() == '\x01') text.remove_suffix(1);
    return text;
}

std::optional<std::chrono::system_clock::time_point> ParseIrcMillis(std::string_view text) {
    std::int64_t ms = 0;
    // The clock's time points end in 2262: a time after 2200 is not a sent time.
    constexpr std::int64_t kLatestMillis = 7258118400000;  // 2200-01-01
    // Thirteen digits always fit into 64 bits. The minus sign is refused here because from_chars
    // would accept it for a signed number.
    if (text.empty() || text.size() > 13 || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (problem != std::errc() || end != text.data() + text.size() || ms > kLatestMillis) return std::nullopt;
    // Must follow the range check: on a clock counting nanoseconds the latest accepted time
    // becomes about 7.26e18, still under the 64-bit limit of about 9.22e18.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

std::string IrcSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

}  // namespace scrivora::platform
