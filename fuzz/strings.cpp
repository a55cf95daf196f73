// Fuzzes the text paths that peers' input takes: the sanitisers, the tolerant comparison
// and the helpers that count UTF-16 code units. Besides crashes it checks the promises
// callers rely on: no live tag after sanitising, a nickname within 12 units and on a
// character boundary, and a symmetric comparison.
#include "core/GlobalVars.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"

#include "platform/text/Utf.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool HasTag(std::string_view text) {
    const std::size_t open = text.find('<');
    return open != std::string_view::npos && text.find('>', open) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using scrivora::StringExtensions;
    using scrivora::TalvenStringExt;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A zero byte, when present, splits the input into a guess and a word.
    const std::size_t split = input.find('\0');
    const std::string_view guess = input.substr(0, split);
    const std::string_view word = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const std::string nick = TalvenStringExt::SanitizeNick(input);
    Require(!HasTag(nick));
    const std::u16string nickUnits = scrivora::platform::Utf8ToUtf16(nick);
    Require(nickUnits.size() <= scrivora::GlobalVars::NICK_MAX_LENGTH);
    Require(scrivora::platform::Utf16ToUtf8(nickUnits) == nick);  // well-formed UTF-8
    Require(!HasTag(TalvenStringExt::SanitizeChat(input)));
    Require(!HasTag(TalvenStringExt::SanitizeWord(input)));
    (void)TalvenStringExt::SplitOnLinebreak(input);

    Require(StringExtensions::LiberalEqual(guess, word) == StringExtensions::LiberalEqual(word, guess));
    Require(StringExtensions::LiberalEqualOrReciprocContains(guess, word) ==
            StringExtensions::LiberalEqualOrReciprocContains(word, guess));
    (void)StringExtensions::LiberalEqualOrContains(guess, word);

    const int cut = static_cast<int>(size % 17);
    Require(scrivora::platform::Utf16Length(StringExtensions::Truncate(input, cut)) <= static_cast<std::size_t>(cut));
    (void)StringExtensions::IsMailAddress(input);
    (void)StringExtensions::IsTextStyled(input);
    if (!word.empty()) (void)StringExtensions::AllIndexesOf(guess, word);
    return 0;
}
