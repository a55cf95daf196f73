#pragma once
// The party messages of audience play that every mode shares.
#include <string>
#include <string_view>
#include <utility>

#include "net/party/PartyMessage.h"
#include "net/sync/SyncEnums.h"

namespace scrivora::StreamMessages {

// The first audience member who guessed the word.
class StreamFirstCorrect final : public PartyMessageOf<StreamFirstCorrect> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{220};
    static constexpr std::string_view kTypeName = "StreamFirstCorrect";
    std::string Nick;
    scrivora::Platform Platform = scrivora::Platform::None;

    StreamFirstCorrect() = default;
    StreamFirstCorrect(std::string nick, scrivora::Platform platform) : Nick(std::move(nick)), Platform(platform) {}

    static constexpr auto ProtoFields() {
        return platform::proto::Fields(platform::proto::Field(1, "Nick", &StreamFirstCorrect::Nick),
                                       platform::proto::Field(2, "Platform", &StreamFirstCorrect::Platform));
    }
};

}  // namespace scrivora::StreamMessages
