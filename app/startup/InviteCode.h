#pragma once
// The room-code rule an invitation on the command line must pass before it is kept:
// exactly four characters, none of them blank. It is the lobby's rule
// (RoomCodeGenerator::IsValidRoomCode); the executable sits below the lobby's folder,
// so it checks the same rule here until the root is built above the lobby.
#include <string_view>

namespace scrivora {

inline bool IsAcceptableInviteCode(std::string_view code) {
    if (code.size() != 4) return false;
    for (char c : code) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return false;
    }
    return true;
}

}  // namespace scrivora
