#pragma once
// One voter's figure in the desktop vote box: the character and nick, and on the local
// player's own figure the buttons ("Vote.Match" / "Vote.NoMatch", or "Vote.Match" alone
// to confirm a chain that needs no vote). A figure that has voted moves up. Main thread only.
#include <functional>
#include <string>

#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class VoteAvatar final : public platform::Component {
public:
    static constexpr float kMoveUpUnits = 30;

    static VoteAvatar& Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                             const ChainPresentationServices& services);

    platform::Handle<platform::SceneObject> CharPlacer, ButtonContainer;
    platform::Handle<platform::Label> NickText;
    platform::Handle<platform::Button> ButtonConfirmWordsMatch, ButtonRejectWordsMatch, ButtonAcceptWordsMatch;

    void InitWithVoteButtons(const PresentedPlayer& player, std::function<void(bool)> voteAction);
    void InitWithAcceptButton(const PresentedPlayer& player, std::function<void()> acceptAction);
    void SetUpChar(const PresentedPlayer& player, bool disableAllButtons);
    void SetHasVoted(bool hasVoted, bool needsToVote, bool force);
    void PlayAnim(CharacterAnim anim);

    bool IsSelf() const { return isSelf_; }
    bool HasVoted() const { return hasVoted_; }
    const std::string& Nick() const { return nick_; }

protected:
    void OnEnabled() override;

private:
    void Wire(platform::Button* button, const char* ownName, std::function<void()> action, bool shown);

    const ChainPresentationServices* services_ = nullptr;
    std::string character_, nick_;
    bool isSelf_ = false;
    bool hasVoted_ = false;
    bool movedUp_ = false;
};

}  // namespace scrivora
