#pragma once
// The catalogue's data file (assets/characters/catalogue.json, written by
// scripts/generate-characters.py), read by the client and by the local services:
//   {"Version":1, "BaseCharacters":[{entry…, "AvailableSkins":[{entry…}]}]}
// An entry's fields are named as CharacterObject's; enumerations by member name, dates as
// ticks (StartDate, Expiration; present means set), text keys by member name. Every entry
// is validated as it is read: a bad one is logged and skipped (a bad base character takes
// its skins with it), and the rest loads.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CharacterCatalogue.h"

namespace scrivora {

struct CatalogueLoadReport {
    std::size_t loaded = 0;   // entries taken, characters and skins
    std::size_t skipped = 0;  // entries refused
};

// Null when the text is not a catalogue at all (not JSON, no list of base characters).
std::shared_ptr<const CharacterCatalogue> ParseCatalogue(std::string_view text, CatalogueLoadReport* report = nullptr);
std::shared_ptr<const CharacterCatalogue> LoadCatalogueFile(const std::filesystem::path& file,
                                                            CatalogueLoadReport* report = nullptr);

// The catalogue file under the game's assets folder.
std::filesystem::path DefaultCatalogueFile(const std::filesystem::path& assetsFolder);

}  // namespace scrivora
