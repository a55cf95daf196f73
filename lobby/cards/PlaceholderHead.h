#pragma once
// A player's head until the characters' heads land: a disc tinted by the avatar id (the
// same id always gives the same colour) with the name, shown coloured or grey. Stands for
// the characters' PlayerAvatarHead (Init, TransitionTo, ResetAvatarState) in the praise
// panel, the waiting heads row and the player cards. When the client has the character's
// head picture (`headSprite`, filled from above), the face shows it instead of the disc.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

enum class HeadState { Colored = 0, Gray = 1 };

class PlaceholderHead final : public platform::Component {
public:
    platform::Handle<platform::Image> Face;
    platform::Handle<platform::Label> Nick;  // optional (shown on hover by the real head)
    // The character's head picture; empty or null: the tinted disc.
    std::function<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite;

    void Init(const std::string& characterId, const std::string& nick, HeadState state, bool isLocalPlayer,
              bool streaming);
    // Cross-fades in the real head; the placeholder switches at once.
    void TransitionTo(HeadState state);
    // Both head images fully opaque again.
    void ResetAvatarState();

    HeadState State() const { return state_; }
    const std::string& CharacterId() const { return characterId_; }
    bool IsLocalPlayer() const { return isLocalPlayer_; }
    // The tint of an avatar id.
    static platform::Color ColourFor(const std::string& characterId);
    bool ShowsPicture() const { return picture_; }

private:
    void Paint();

    std::string characterId_;
    HeadState state_ = HeadState::Colored;
    bool isLocalPlayer_ = false;
    bool picture_ = false;
};

}  // namespace scrivora
