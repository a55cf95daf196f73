#pragma once
// The join-by-room-code box of the main menu: a four-character text entry whose OK is
// enabled only for a valid code; a submitted code is trimmed and upper-cased (by rules
// that do not depend on the player's locale) and handed to the lobby connection, which
// looks it up at the lobby service and joins. An invalid code shows InvalidRoomCode.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"

namespace scrivora {

class BoxManager;
class Localisation;

struct RoomCodePromptServices {
    BoxManager* boxes = nullptr;  // none: the prompt cannot open, TryJoin shows nothing
    Localisation* loc = nullptr;  // none: texts are their keys
    RequiredHook<void()> clickSound{"RoomCodePromptServices", "clickSound"};
    // Required: LobbyConnectionHandler::TryJoinByRoomCodeWWaitBox; the prompt's only job.
    RequiredHook<void(const std::string& code)> joinByRoomCode{"RoomCodePromptServices", "joinByRoomCode"};
};

class RoomCodePrompt {
public:
    explicit RoomCodePrompt(RoomCodePromptServices services) : services_(std::move(services)) {}

    // The code as it is sent: blanks at both ends removed, upper-cased; nothing when the
    // result is not four characters without blanks.
    static std::optional<std::string> NormaliseRoomCode(std::string_view typed);
    // The validator of the typed text (as typed, before trimming).
    static bool OnCodeInput(const std::string& text);

    void OpenPrompt();
    void TryJoin(const std::string& code);

private:
    RoomCodePromptServices services_;
};

}  // namespace scrivora
