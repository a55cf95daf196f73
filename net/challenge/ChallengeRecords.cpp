// Writes and reads the connectivity challenge's records and computes the response value.
#include "net/challenge/ChallengeRecords.h"

namespace scrivora {

// Serializes the challenge records field by field and derives the answer text. Each ReadFrom must
// take the fields in the order and with the types its WriteTo used, since no names or markers
// separate them.
void ChallengerHandshakeMsg::WriteTo(MessageWriter& writer) const {
    writer.Write(PlayfabTitleUserId);
    writer.Write(ClientVersionMajor);
    writer.Write(ClientVersionMinor);
}

void ChallengerHandshakeMsg::ReadFrom(MessageReader& reader) {
    PlayfabTitleUserId = reader.ReadString();
    ClientVersionMajor = reader.ReadInt32();
    ClientVersionMinor = reader.ReadInt32();
}

namespace ChallengeMessages {

void ChallengeMsg::WriteTo(MessageWriter& writer) const { writer.Write(ChallengeVal); }

void ChallengeMsg::ReadFrom(MessageReader& reader) { ChallengeVal = reader.ReadString(); }

// Works on a copy, leaving the challenge unchanged. The modulo wraps within each group: "Yz 7!"
// becomes "Lm 2!", as 'Y' is 24, (24 + 13) % 26 = 11 is 'L', and (7 + 5) % 10 = 2.
std::string ChallengeMsg::CreateResponseVal() const {
    std::string answer = ChallengeVal;
    for (char& c : answer) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>('A' + (c - 'A' + 13) % 26);
        } else if (c >= '0' && c <= '9') {
            c = static_cast<char>('0' + (c - '0' + 5) % 10);
        }
    }
    return answer;
}

void ChallengeResponse::WriteTo(MessageWriter& writer) const { writer.Write(ResponseVal); }

void ChallengeResponse::ReadFrom(MessageReader& reader) { ResponseVal = reader.ReadString(); }

}  // namespace ChallengeMessages

}  // namespace scrivora
