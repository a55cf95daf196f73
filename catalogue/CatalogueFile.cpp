// Reads the catalogue's data file; an entry with a wrongly formed field or failing the checks is
// logged and left out.
#include "catalogue/CatalogueFile.h"

#include <fstream>
#include <sstream>
#include <tuple>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

namespace {

using platform::Json;

// Turns catalogue JSON into a CharacterCatalogue, entry by entry. LoadCatalogueFile reads the
// bytes and passes them to ParseCatalogue, which runs ReadEntry on the base characters and their
// skins and collects the accepted ones in a CatalogueContent that the catalogue takes over. A
// wrong overall form ends in null, a bad entry only in a log line and a skip count. The field
// readers share one convention: an absent field gives a default, a malformed one gives nullopt.
constexpr std::size_t kMaxEntries = 20000;
// Counted in bytes, not characters, so text outside ASCII reaches the limit sooner. A text of
// exactly 256 bytes still passes.
constexpr std::size_t kMaxTextBytes = 256;

// Keeps absent and wrong apart: a missing key gives `fallback`, while a value that isn't text or
// names no defined member gives nullopt, on which ReadEntry refuses the entry.
template <typename E>
std::optional<E> EnumField(const Json& object, std::string_view key, E fallback) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) return fallback;
    if (!found->is_string()) return std::nullopt;
    const auto value = ParseEnum<E>(found->get<std::string>());
    if (!value || !IsDefinedEnumValue(*value)) return std::nullopt;
    return value;
}

std::optional<std::string> TextField(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) return std::string();
    if (!found->is_string() || found->get_ref<const std::string&>().size() > kMaxTextBytes) return std::nullopt;
    return found->get<std::string>();
}

// Reads one entry; nothing (with the reason logged) when a field has the wrong form or the
// entry fails the catalogue's checks.
std::optional<CharacterObject> ReadEntry(const Json& json, CharacterObject::Type type) {
    if (!json.is_object()) {
        LogHelper::Error("[Character Catalogue] An entry is not an object; skipped");
        return std::nullopt;
    }
    CharacterObject entry;
    entry.ObjectType = type;
    const auto id = TextField(json, "PlayfabCatalogID");
    const auto name = TextField(json, "Name");
    const auto skinName = TextField(json, "SkinName");
    // Built before the first field check so that each refusal below can name the entry, even when
    // its name is missing or malformed.
    std::string label = name && !name->empty() ? *name : std::string("<unnamed>");
    if (skinName && !skinName->empty()) label += " (" + *skinName + ")";
    const auto refuse = [&label](const std::string& why) {
        LogHelper::Error("[Character Catalogue] Skipped " + label + ": " + why);
        return std::nullopt;
    };
    if (!id || !name || !skinName) return refuse("a text field is not a short text");
    entry.PlayfabCatalogID = *id;
    entry.Name = *name;
    entry.SkinName = *skinName;
    const auto availability = EnumField(json, "CharAvailability", CharacterObject::Availability::NotAvailable);
    const auto rarity = EnumField(json, "Rarity", CharacterObject::SkinRarity::Rare);
    const auto eventText = EnumField(json, "EventUnlockText", TranslateKey{});
    const auto questText = EnumField(json, "UnlockQuestText", SmartTLKey{});
    if (!availability || !rarity || !eventText || !questText) return refuse("an enumeration has an unknown member");
    entry.CharAvailability = *availability;
    entry.Rarity = *rarity;
    entry.EventUnlockText = *eventText;
    entry.UnlockQuestText = *questText;
    // Pairs each key with a pointer to its field, so writing through `target` fills `entry`; a
    // missing key leaves the field empty.
    for (const auto& [key, target] :
         {std::pair{"Sprite", &entry.Sprite}, std::pair{"Outline", &entry.Outline},
          std::pair{"BigAvatar", &entry.BigAvatar}, std::pair{"SmallAvatar", &entry.SmallAvatar},
          std::pair{"SkeletonDataAssetRef", &entry.SkeletonDataAssetRef}}) {
        const auto value = TextField(json, key);
        if (!value) return refuse(std::string(key) + " is not a short text");
        *target = *value;
    }
    for (const auto& [key, target] : {std::pair{"IsFallbackCharacter", &entry.IsFallbackCharacter},
                                      std::pair{"WasRecentlyAdded", &entry.WasRecentlyAdded}}) {
        const auto found = json.find(key);
        if (found == json.end()) continue;
        if (!found->is_boolean()) return refuse(std::string(key) + " is not a truth value");
        *target = found->get<bool>();
    }
    for (const auto& [key, has, target] : {std::tuple{"StartDate", &entry.HasStartDate, &entry.StartDate},
                                           std::tuple{"Expiration", &entry.HasExpirationDate, &entry.Expiration}}) {
        const auto found = json.find(key);
        // Absent and null both mean no date, and the Has flag stays untouched; a 0 counts as a
        // date that is set.
        if (found == json.end() || found->is_null()) continue;
        if (!found->is_number_integer() || found->get<std::int64_t>() < 0)
            return refuse(std::string(key) + " is not a tick count");
        *has = true;
        *target = found->get<std::int64_t>();
    }
    if (type == CharacterObject::Type::Skin) entry.IsFallbackCharacter = false;  // skins are never fallbacks
    // Runs last, when all fields have their final values, including the cleared fallback mark of a
    // skin.
    if (!entry.Validate()) return refuse("it fails the catalogue's checks");
    return entry;
}

}  // namespace

std::shared_ptr<const CharacterCatalogue> ParseCatalogue(std::string_view text, CatalogueLoadReport* report) {
    // Counts go into a local first, so the caller's report stays untouched when null is returned.
    CatalogueLoadReport counts;
    std::string error;
    const auto json = platform::ParseJson(text, &error);
    if (!json || !json->is_object()) {
        LogHelper::Error("[Character Catalogue] The catalogue is not a JSON object: " + error);
        return nullptr;
    }
    const auto bases = json->find("BaseCharacters");
    if (bases == json->end() || !bases->is_array()) {
        LogHelper::Error("[Character Catalogue] The catalogue lists no base characters");
        return nullptr;
    }
    CatalogueContent content;
    std::size_t seen = 0;
    for (const auto& baseJson : *bases) {
        // `seen` counts base characters and skins together, refused ones included, so the limit
        // bounds the work done and not just the entries kept.
        if (++seen > kMaxEntries) {
            LogHelper::Error("[Character Catalogue] More entries than a catalogue holds; the rest is skipped");
            break;
        }
        auto base = ReadEntry(baseJson, CharacterObject::Type::Character);
        if (!base) {
            ++counts.skipped;
            // Leaves before the skins are read, so a refused character with three skins adds 1 to
            // `skipped`, not 4.
            continue;
        }
        std::vector<const CharacterObject*> skins;
        const auto skinList = baseJson.find("AvailableSkins");
        if (skinList != baseJson.end() && skinList->is_array()) {
            for (const auto& skinJson : *skinList) {
                // Ends only this skin list: the character is still added with the skins read so
                // far, and the outer loop stops at its next entry.
                if (++seen > kMaxEntries) break;
                auto skin = ReadEntry(skinJson, CharacterObject::Type::Skin);
                if (!skin) {
                    ++counts.skipped;
                    continue;
                }
                // The pointer stays valid while `content` grows, because each entry has its own
                // heap allocation and only the unique_ptr moves.
                skins.push_back(&content.Add(std::move(*skin)));
                ++counts.loaded;
            }
        }
        CharacterObject& added = content.Add(std::move(*base));
        added.AvailableSkins = std::move(skins);
        content.baseCharacters.push_back(&added);
        ++counts.loaded;
    }
    if (report != nullptr) *report = counts;
    // Moving the content moves the owning pointers, not the entries, so the addresses in
    // AvailableSkins and baseCharacters still hold.
    auto catalogue = std::make_shared<const CharacterCatalogue>(std::move(content));
    // This check and the next only log: the catalogue is still returned, so callers of
    // SafeRetrieve and FreeCharFor must cope with null.
    if (catalogue->Find(CharacterCatalogue::RIRAVE_ID) == nullptr)
        LogHelper::Error("[Character Catalogue] The catalogue lacks the default character");
    if (catalogue->FreeCharObjects().empty()) LogHelper::Error("[Character Catalogue] The catalogue has no free entry");
    return catalogue;
}

std::shared_ptr<const CharacterCatalogue> LoadCatalogueFile(const std::filesystem::path& file,
                                                            CatalogueLoadReport* report) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogHelper::Error("[Character Catalogue] Cannot read " + file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCatalogue(text.str(), report);
}

std::filesystem::path DefaultCatalogueFile(const std::filesystem::path& assetsFolder) {
    return assetsFolder / "characters" / "catalogue.json";
}

}  // namespace scrivora
