#pragma once
// The character a streaming audience member's name maps to, for the Chain and Sync
// players' heads of audience words and audience desks: the client's character dictionary
// picks a free character per name, as the stage does for its desks.
#include <functional>
#include <string>

namespace scrivora {

class CharacterDictionary;

// `dictionary` null (a client without the catalogue): no character, the default head.
std::function<std::string(const std::string& name)> AudienceCharacterOf(CharacterDictionary* dictionary);

}  // namespace scrivora
