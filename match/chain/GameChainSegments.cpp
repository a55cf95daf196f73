// Prints the segments of a game chain for the log.
#include "match/chain/GameChainSegments.h"

#include "core/EnumNames.h"
#include "net/party/MatchEnums.h"

namespace scrivora {
namespace {

// Turns a chain segment into one line of text: its class name in brackets, then "name: value"
// pairs. Each ToString override reads only its own object's fields and returns a new string, so
// printing changes nothing. Texts are wrapped by Quoted, which keeps an empty word visible as "",
// and flags are spelled out by Bool.
const char* Bool(bool value) { return value ? "True" : "False"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string StreamPlatformName(Platform platform) {
    switch (platform) {
        case Platform::None: return "None";
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
    }
    // Reached by a value that has no case above; a platform value of 7, for instance, would print
    // as "7" rather than be lost.
    return std::to_string(static_cast<std::int32_t>(platform));
}

std::string GameChainStartPickedWord::ToString() const {
    return "[GameChainStartPickedWord] ChainStartWord: " + Quoted(ChainStartWord) +
           ", DrawingMode: " + EnumToString(DrawingMode) + ", ";
}

std::string GameChainStartProposedWord::ToString() const {
    return "[GameChainStartProposedWord] ChainStartWord: " + Quoted(ChainStartWord) +
           ", DrawingMode: " + EnumToString(DrawingMode) +
           ", WordTheChainStarterWasProposed: " + Quoted(WordTheChainStarterWasProposed) +
           ", ProposedWordAuthorIdx: " + std::to_string(ProposedWordAuthorIdx) +
           ", NeighbourDidNotProposeWord: " + Bool(NeighbourDidNotProposeWord) +
           ", ChainStarterUsedRandomWordInsteadOfProposedWord: " +
           Bool(ChainStarterUsedRandomWordInsteadOfProposedWord);
}

std::string GameChainStartStreamProposedWord::ToString() const {
    // The flag alone decides whether author and platform are printed. When it is false both show "
    // - ", even if the fields hold something.
    const bool fromAudience = IsWordFromStreamAudience;
    return "[GameChainStartStreamProposedWord] ChainStartWord: " + Quoted(ChainStartWord) +
           ", DrawingMode: " + EnumToString(DrawingMode) +
           ", WordTheChainStarterWasProposed: " + Quoted(WordTheChainStarterWasProposed) +
           ", IsWordFromStreamAudience: " + Bool(fromAudience) +
           ", AuthorName: " + (fromAudience ? AuthorName : std::string(" - ")) +
           ", StreamPlatform: " + (fromAudience ? StreamPlatformName(StreamPlatform) : std::string(" - ")) +
           ", ChainStarterUsedRandomWordInsteadOfProposedWord: " +
           Bool(ChainStarterUsedRandomWordInsteadOfProposedWord);
}

std::string GameDrawing::ToString() const {
    // DrawerIdx is a byte, but to_string takes it as an integer, so drawer 3 prints as "3" and not
    // as a control character.
    return "[GameDrawing] DrawerIdx: " + std::to_string(DrawerIdx) + ", DrawingId: " + std::to_string(DrawingId);
}

std::string GameWord::ToString() const {
    return "[GameWord] WordAuthorIdx: " + std::to_string(WordAuthorIdx) + ", Word: " + Quoted(Word) +
           ", AuthorSubmittedEmpty: " + Bool(AuthorSubmittedEmpty);
}

}  // namespace scrivora
