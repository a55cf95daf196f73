// Loads the accolade definitions file and looks definitions up by type.
#include "match/accolades/AccoladeDictionary.h"

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {

// Records add to those already held: a type absent from the new list keeps its old definition. An
// empty list still marks the dictionary as initialised, a null one does not.
void AccoladeDictionary::InitStaticAccoladeDict(const std::vector<AccoladeInfo>* accoData) {
    if (accoData == nullptr) return;
    for (const AccoladeInfo& info : *accoData) infos_.insert_or_assign(info.Type, info);
    initialised_ = true;
}

// All or nothing: one bad entry discards the whole list, so a caller never installs half a file.
std::optional<std::vector<AccoladeInfo>> AccoladeDictionary::ParseDefinitions(std::string_view json,
                                                                              std::string& error) {
    std::optional<platform::Json> root = platform::ParseJson(json, &error);
    if (!root) return std::nullopt;
    const auto list = root->find("Accolades");
    // The tests run left to right: list is dereferenced only once end() has been ruled out.
    if (!root->is_object() || list == root->end() || !list->is_array()) {
        error = "no \"Accolades\" list";
        return std::nullopt;
    }
    std::vector<AccoladeInfo> infos;
    for (const platform::Json& entry : *list) {
        const auto typeName = platform::JsonGet<std::string>(entry, "Type");
        // A missing Type and an unknown name both end in the error below. A Type of "Foo" gives
        // "unknown accolade 'Foo'", no Type gives "unknown accolade without Type".
        const auto type = typeName ? ParseEnum<AccoladeEnum>(*typeName) : std::nullopt;
        if (!type || !IsDefinedEnumValue(*type)) {
            error = "unknown accolade " + (typeName ? "'" + *typeName + "'" : std::string("without Type"));
            return std::nullopt;
        }
        AccoladeInfo info(*type);
        // Without a Rarity the record keeps 0, which is no enumerator; AccoladeTracker then weighs
        // the accolade by 11, behind even Fallback at 10. A name that does not parse fails the
        // file instead.
        if (const auto rarity = platform::JsonGet<std::string>(entry, "Rarity")) {
            const auto parsed = ParseEnum<AccoladeRarity>(*rarity);
            if (!parsed) {
                error = "unknown rarity '" + *rarity + "' of " + info.name;
                return std::nullopt;
            }
            info.Rarity = *parsed;
        }
        // Empty texts are accepted here; AccoladeTexts shows the enumeration name for an empty
        // title and its placeholder for an empty description.
        info.Title = platform::JsonGet<std::string>(entry, "Title").value_or("");
        info.Description = platform::JsonGet<std::string>(entry, "Description").value_or("");
        info.HigherIsBetter = platform::JsonGet<bool>(entry, "HigherIsBetter").value_or(true);
        infos.push_back(std::move(info));
    }
    return infos;
}

bool AccoladeDictionary::LoadDefinitionsFile(const std::filesystem::path& path) {
    std::string text;
    if (!platform::FileHelper::ReadText(path, text).Ok()) {
        LogHelper::Error("Could not read the accolade definitions " + path.string());
        return false;
    }
    std::string error;
    auto infos = ParseDefinitions(text, error);
    if (!infos) {
        LogHelper::Error("Could not load the accolade definitions " + path.string() + ": " + error);
        return false;
    }
    InitStaticAccoladeDict(&*infos);
    return true;
}

// The pointer leads into the map. Later insertions leave it valid, since an unordered_map does not
// move its elements, but reinstalling the same type changes the record behind it.
const AccoladeInfo* AccoladeDictionary::Find(AccoladeEnum type) const {
    const auto found = infos_.find(type);
    return found == infos_.end() ? nullptr : &found->second;
}

}  // namespace scrivora
