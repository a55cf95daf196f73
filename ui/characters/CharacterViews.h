#pragma once
// Players' heads and characters as every screen shows them. The screens live below the
// characters' layer, so they ask this interface and the composition root answers with the
// catalogue's heads (PlayerAvatarHead) and animated characters (CharacterPlacer). Tests
// below the client pass a named stand-in. Main thread only.
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

namespace platform {
class SceneObject;
}

// The animation a character is shown in.
enum class CharacterAnim { Idle, Draw, Think, Correct_StartThenLoop, Wrong_StartThenLoop, Win_StartThenLoop };

enum class HeadState { Colored = 0, Gray = 1 };

// A player's head: coloured, or grey while the player is waiting or done, with the nick.
class PlayerHeadView : public platform::Component {
public:
    virtual void Init(const std::string& characterId, const std::string& nick, HeadState state, bool isLocalPlayer,
                      bool streaming) = 0;
    // Cross-fades to the other look (at once while inactive).
    virtual void TransitionTo(HeadState state) = 0;
    // Both looks fully opaque again.
    virtual void ResetAvatarState() = 0;

    HeadState State() const { return state_; }
    const std::string& CharacterId() const { return characterId_; }
    bool IsLocalPlayer() const { return isLocalPlayer_; }

protected:
    void Remember(const std::string& characterId, HeadState state, bool isLocalPlayer) {
        characterId_ = characterId;
        state_ = state;
        isLocalPlayer_ = isLocalPlayer;
    }
    void RememberState(HeadState state) { state_ = state; }

private:
    std::string characterId_;
    HeadState state_ = HeadState::Colored;
    bool isLocalPlayer_ = false;
};

class ICharacterViews {
public:
    virtual ~ICharacterViews() = default;
    // Adds a head filling `host`; with `withNick` its nick stands under it.
    virtual PlayerHeadView& AddHead(platform::SceneObject& host, bool withNick) = 0;
    // A head of a waiting row, filling `host`: its nick shows in a tooltip above it while
    // the pointer is over it (never on phones).
    virtual PlayerHeadView& AddHoverHead(platform::SceneObject& host) = 0;
    // Shows the character (the catalogue's fallback for an unknown id) in `area`, animated,
    // reusing what an earlier call placed there.
    virtual void PlaceCharacter(platform::SceneObject& area, const std::string& characterId, CharacterAnim anim) = 0;
    // The character's head picture (chat lines, rows, tabs); null when it has none.
    virtual std::shared_ptr<const platform::Sprite> HeadSprite(const std::string& characterId) = 0;
    // The character's small portrait (the head where it has none); null when it has neither.
    virtual std::shared_ptr<const platform::Sprite> SmallAvatar(const std::string& characterId) = 0;
    // Seconds one run of the animation lasts.
    virtual float AnimationSeconds(CharacterAnim anim) = 0;
};

}  // namespace scrivora
