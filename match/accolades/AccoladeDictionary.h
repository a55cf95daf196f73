#pragma once
// The accolade definitions of one client: rarity, title and description text keys, and
// whether a larger value ranks first. The definitions are a data file
// (assets/accolades/accolades.json); an accolade it does not define never becomes a
// candidate. Filled once at start-up, never cleared.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "match/accolades/AccoladeEnum.h"

namespace scrivora {

struct AccoladeInfo {
    std::string name;  // the enumeration name of Type
    AccoladeEnum Type = AccoladeEnum::None;
    AccoladeRarity Rarity{0};
    std::string Title;        // a text key ("Accolades" table); may be empty
    std::string Description;  // a text key of a smart text with nick, count and othernick
    bool HigherIsBetter = true;

    AccoladeInfo() = default;
    explicit AccoladeInfo(AccoladeEnum type) : name(EnumToString(type)), Type(type) {}
};

class AccoladeDictionary {
public:
    static constexpr std::string_view kTextTable = "Accolades";

    // Stores each record under its type, a later one replacing an earlier; a missing list
    // changes nothing.
    void InitStaticAccoladeDict(const std::vector<AccoladeInfo>* accoData);
    // Parses the definitions file's text; nothing and the reason on failure.
    static std::optional<std::vector<AccoladeInfo>> ParseDefinitions(std::string_view json, std::string& error);
    // Reads, parses and installs the file; a failure is logged and installs nothing.
    bool LoadDefinitionsFile(const std::filesystem::path& path);
    // The shipped file under an assets folder.
    static std::filesystem::path DefinitionsPath(const std::filesystem::path& assetsFolder) {
        return assetsFolder / "accolades" / "accolades.json";
    }

    const AccoladeInfo* Find(AccoladeEnum type) const;
    bool Defines(AccoladeEnum type) const { return Find(type) != nullptr; }
    bool IsInitialised() const { return initialised_; }
    const std::unordered_map<AccoladeEnum, AccoladeInfo>& AccoladeInfos() const { return infos_; }

private:
    std::unordered_map<AccoladeEnum, AccoladeInfo> infos_;
    bool initialised_ = false;
};

}  // namespace scrivora
