#pragma once
// The profile page built in code: the nickname with the rename countdown and its button,
// the trust icon and explanation, the last used character's place and logout.
#include "menus/profile/PlayerProfilePage.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the page under `parent` (inactive until shown).
PlayerProfilePage* BuildProfilePage(platform::SceneObject& parent, ProfileServices services);

}  // namespace scrivora
