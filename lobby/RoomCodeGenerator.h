#pragma once
// Room codes: four letters by which players join a lobby without the lobby list. The
// validity rule is loose on purpose (lower case passes; the service decides whether a code
// exists), so a code always enters a URL through RoomCodePathSegment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

class RoomCodeGenerator {
public:
    static constexpr std::string_view Alpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view Numbers = "0123456789";

    // Four characters, not blank, no space.
    static bool IsValidRoomCode(std::string_view code);
    // The number of a code of four letters from Alpha, one byte per letter, most
    // significant first; nothing for any other text.
    static std::optional<std::int64_t> RoomCodeToLong(std::string_view code);
    // The low 32 bits as four letters; false (and an error line) when a byte exceeds 25.
    static bool TryLongToRoomCode(std::int64_t id, std::string& roomCode);
    static std::string RandomString(bool alpha, bool num, int length);
    // Ordinary random letters seeded from the local time: not for codes that admit
    // players (the lobby service draws those from a strong source). An empty set gives "".
    static std::string RandomCode(std::string_view characterSet, int length);
};

// The code as one percent-encoded URL path segment: "../x" stays inside its route.
std::string RoomCodePathSegment(std::string_view code);

}  // namespace scrivora
