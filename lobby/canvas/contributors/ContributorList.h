#pragma once
// The contributor rows beside the lobby canvas, one per player with strokes on it: the
// bases of the desktop strip and the phone list and of their rows. Through a row a player
// hides or shows another player's strokes on the own screen, highlights them, reports the
// player and, as host, deletes all of that player's strokes on every canvas. Names and
// characters are kept for the whole run in the client's ContributorDirectory, so a player
// who left keeps them. Hiding is per screen and never sent. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "lobby/canvas/contributors/ContributorServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class LobbyDrawModule;
class TogglePlayerControl_Abstract;

// Player id -> display name and -> character, for the run (entries are never removed).
struct ContributorDirectory {
    std::map<std::string, std::string> IdsToNicks;
    std::map<std::string, ContributorCharacter> IdsToChars;
};

class ToggleLobbyDrawingPlayer_Abstract : public platform::Component {
public:
    static constexpr const char* FallbackNick = "<?>";

    platform::Handle<platform::Label> Nick;
    platform::Handle<platform::Image> Head;
    platform::Handle<platform::CanvasGroup> ConnectedHeadCGroup;
    platform::Handle<platform::SceneObject> DisconnectIcon;

    virtual void Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character,
                      const std::string& nick, const std::string& playerId, LobbyDrawModule* canvas, bool isSelf);
    virtual void UpdateHead(const ContributorCharacter& character) = 0;
    void UpdateNick(const std::string& nick);
    void UpdateNickText();
    virtual void SetHidden(bool hidden) = 0;
    virtual void SetDisconnected(bool disconnected) = 0;
    void IssueDeleteLines();
    void ExecuteDeleteLines();
    void Report();

    bool Hidden() const { return hidden_; }
    bool NickMissing() const { return nickMissing_; }
    bool IsMissing() const { return isMissing_; }
    bool IsSelf() const { return isSelf_; }
    const std::string& PlayerId() const { return playerId_; }
    const std::string& NickName() const { return nickName_; }
    const ContributorCharacter& Character() const { return charObj_; }

protected:
    ContributorServices& Services() const;
    // The head's look for a character (sprite, or a flat colour of the player id).
    void ShowHead(const std::shared_ptr<const platform::Sprite>& sprite, platform::Color tint);
    void SetHiddenCommon(bool hidden);
    void SetDisconnectedCommon(bool disconnected);

    platform::Handle<TogglePlayerControl_Abstract> controller_;
    platform::Handle<LobbyDrawModule> myDM_;
    std::string playerId_;
    std::string nickName_ = FallbackNick;
    ContributorCharacter charObj_;
    bool hidden_ = false;
    bool nickMissing_ = false;
    bool isMissing_ = false;
    bool isSelf_ = false;
};

class TogglePlayerControl_Abstract : public platform::Component {
public:
    ContributorServices* Services = &ContributorServices::None();
    // The client's directory; a list without one keeps its own.
    std::shared_ptr<ContributorDirectory> Directory = std::make_shared<ContributorDirectory>();

    // Rows for new contributors, none for former ones, states refreshed.
    virtual void UpdateContributorList(const std::set<std::string>& ids, LobbyDrawModule* canvas) = 0;
    virtual void UpdatePlayerState() = 0;
    bool IsHidden(const std::string& id) const;

    void UpdateCollabDictionary();
    void UpdateCharDictionary();
    ContributorCharacter GetContributorChar(const std::string& id) const;
    std::string GetContributorNick(const std::string& id) const;

    const std::map<std::string, platform::Handle<ToggleLobbyDrawingPlayer_Abstract>>& Contributors() const {
        return contributors_;
    }
    ToggleLobbyDrawingPlayer_Abstract* Row(const std::string& id) const;

protected:
    std::map<std::string, platform::Handle<ToggleLobbyDrawingPlayer_Abstract>> contributors_;
};

}  // namespace scrivora
