#pragma once
// What the phone player viewer reads of a lobby slot or a match player-list card, and
// forwards its buttons to. Main thread only.
#include <string>

#include "net/party/GameSpecRecord.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class CharacterObject;

class IAvatarViewerHost {
public:
    virtual ~IAvatarViewerHost() = default;
    virtual bool IsSelf() const = 0;
    virtual bool IsMuted() const = 0;
    virtual bool LocalUserIsHost() const = 0;
    virtual std::string PlayerNick() const = 0;
    virtual const scrivora::CharacterObject* CharacterObject() const = 0;
    virtual const SkiffPresence* Player() const = 0;
    virtual const GameSpecPlayer* AssocSyncPlayer() const = 0;
    virtual platform::Component* TimedStepHost() = 0;
    virtual void Gift() = 0;
    virtual void Kick() = 0;
    virtual void OpenAvatarSelection() = 0;
    virtual void Report() = 0;
    virtual void ShowProfile() = 0;
    virtual void ToggleMute() = 0;
    // The host mark of the viewer's picture of the player: a card's LocalUserIsHost is its
    // player's own host flag; a lobby slot's is the local role, so a slot says here
    // whether its player hosts.
    virtual bool ShownAsHost() const { return LocalUserIsHost(); }
};

}  // namespace scrivora
