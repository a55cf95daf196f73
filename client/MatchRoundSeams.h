#pragma once
// The round framework's questions about the client around the match: whether a streaming chat
// is connected (the host's synced flag, and leaving disconnects it), a character's combined
// name and whether this is a test client. Connected while it lives; emptied when it goes, as
// the dictionary it reads may go first.
namespace scrivora {

class CharacterDictionary;
class ClientStartup;
class MatchContext;
class StreamingBridge;

class MatchRoundSeams {
public:
    // `characters` may be null (no catalogue): every player then shows the default character's name.
    // `streaming`: the client's hub, which outlives the seams.
    MatchRoundSeams(MatchContext& match, const CharacterDictionary* characters, ClientStartup& startup,
                    StreamingBridge& streaming);
    ~MatchRoundSeams();
    MatchRoundSeams(const MatchRoundSeams&) = delete;
    MatchRoundSeams& operator=(const MatchRoundSeams&) = delete;

private:
    MatchContext& match_;
};

}  // namespace scrivora
