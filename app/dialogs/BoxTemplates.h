#pragma once
// The registry of box templates: one builder per box kind and platform column. A desktop
// build uses the desktop column; a phone build the phone column, and the portrait column
// while the screen is in portrait where the kind has one. A kind shown on every platform
// fills only the desktop column.
#include <array>
#include <cstddef>
#include <functional>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class BoxManager;

enum class BoxKind : std::size_t {
    Info,
    LongInfo,
    Prompt,
    LongPrompt,
    Wait,
    Kick,
    ReportPlayer,
    ReportIssue,
    UsernameReg,
    BrowserLogin,
    UsernameChange,
    LinkAccount,
    GetText,
    ReceiveGift,
    BRLeaderboard,
    MailConfirmation,
    EventNotification,
    Poll,
    LeaveGame,
    LeaveReturnLobby,
    LeaveRobot,
    GameSettings,
    InGameRating,
    EventCard,
    RewardInfo,
    Count
};

// Builds a box into `root` (a fresh object under the box's canvas).
using BoxTemplate = Callback<void(platform::SceneObject& root, BoxManager& manager)>;

struct BoxVariants {
    BoxTemplate desktop, phone, portrait;
};

struct BoxTemplateRegistry {
    std::array<BoxVariants, static_cast<std::size_t>(BoxKind::Count)> kinds;
    BoxVariants& operator[](BoxKind k) { return kinds[static_cast<std::size_t>(k)]; }
    const BoxVariants& operator[](BoxKind k) const { return kinds[static_cast<std::size_t>(k)]; }
};

// The column rule: the template a kind uses on this platform and orientation, or an empty
// one when the scene has none.
const BoxTemplate& PickTemplate(const BoxVariants& variants, bool mobile, bool portrait);

}  // namespace scrivora
