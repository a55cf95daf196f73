#pragma once
// IRC lines as the chat service speaks them over its WebSocket: optional message tags
// ("@key=value;..."), an optional source (":nick!user@host"), the command and its
// parameters, the last one possibly a trailing text (":...").
//
// The parser reads outside input: it never throws, bounds the line, the number of tags and
// parameters, and refuses what is not an IRC line.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivora::platform {

struct IrcMessage {
    std::vector<std::pair<std::string, std::string>> tags;  // values unescaped
    std::string source;                                     // without the ':'
    std::string command;                                    // as sent ("PRIVMSG", "001")
    std::vector<std::string> params;                        // the trailing text last

    // The value of a tag; nothing when absent.
    std::optional<std::string> Tag(std::string_view key) const;
    // The nick of the source (before '!'); empty without a source.
    std::string SourceNick() const;
    // The last parameter (the text of a PRIVMSG or NOTICE); empty without parameters.
    std::string Trailing() const;
};

struct IrcLimits {
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;  // tags included
    static constexpr std::size_t kMaxTags = 64;
    static constexpr std::size_t kMaxParams = 15;
};

// One line without its line end ("\r\n" or "\n" are tolerated at the end).
std::optional<IrcMessage> ParseIrcLine(std::string_view line, std::string* error = nullptr);

// Splits a WebSocket text frame into its lines (at "\n", a "\r" before it dropped); empty
// lines are skipped.
std::vector<std::string_view> SplitIrcLines(std::string_view frame);

// Tag value escaping: "\:" ';', "\s" ' ', "\\" '\', "\r" CR, "\n" LF; a lone trailing '\'
// is dropped and an unknown escape keeps its character.
std::string UnescapeIrcTagValue(std::string_view value);
std::string EscapeIrcTagValue(std::string_view value);

// The text of a CTCP ACTION ("\x01ACTION text\x01", the "/me" lines); nothing for other text.
std::optional<std::string_view> CtcpActionText(std::string_view text);

// Milliseconds since the Unix epoch as a decimal text (the "tmi-sent-ts" tag) to a time;
// nothing when it is not a plain decimal number up to the year 2200.
std::optional<std::chrono::system_clock::time_point> ParseIrcMillis(std::string_view text);

// Removes CR, LF and NUL, which would end or break a line: text sent on someone's behalf can
// never add an IRC command.
std::string IrcSafeText(std::string_view text);

}  // namespace scrivora::platform
