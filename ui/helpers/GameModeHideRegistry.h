#pragma once
// The conditional hides of one client (kept in its UiKitContext). Apart from
// GameModeConditionalHide.h so that the kit context does not pull in the match records.
#include <vector>

#include "platform/runtime/Handle.h"

namespace scrivora {

class GameModeConditionalHide;
class IGameModeHideContext;

class GameModeHideRegistry {
public:
    void Add(GameModeConditionalHide& entry);
    // The instances not destroyed, after dropping the destroyed ones.
    std::vector<GameModeConditionalHide*> Live();
    std::size_t Count() const { return entries_.size(); }

private:
    std::vector<platform::Handle<GameModeConditionalHide>> entries_;
};

}  // namespace scrivora
