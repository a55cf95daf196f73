// Maps streaming audience names to free characters of the client's dictionary.
#include "client/AudienceCharacterWiring.h"

#include "catalogue/CharacterDictionary.h"

namespace scrivora {

std::function<std::string(const std::string& name)> AudienceCharacterOf(CharacterDictionary* dictionary) {
    return [dictionary](const std::string& name) {
        if (dictionary == nullptr) return std::string();
        const CharacterObject* character = dictionary->GetFreeCharFromUsername(name);
        return character != nullptr ? character->PlayfabCatalogID : std::string();
    };
}

}  // namespace scrivora
