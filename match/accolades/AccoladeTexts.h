#pragma once
// The title and description shown for an awarded accolade (the ending's slides and
// business cards). Titles and descriptions are text keys of the "Accolades" table; a
// description is a smart text with the arguments nick, count and othernick.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeMessages.h"

namespace scrivora {

class Localisation;

struct AccoladeTitleAndDesc {
    std::string Title;
    std::string Description;
};

class AccoladeTexts {
public:
    static constexpr std::string_view kNoDescription = "<no description available>";

    // The localised text of a key of the "Accolades" table.
    using TextLookup = std::function<std::string(const std::string& key)>;

    // Two empty texts for None. An accolade missing from the definitions (a host with
    // newer ones) shows its enumeration name and no description; an empty title shows the
    // enumeration name. Description problems are logged and show kNoDescription.
    static AccoladeTitleAndDesc GetTitleAndDesc(const AccoladeMessages::AwardedAccolade& accolade,
                                                const std::string& nick, const AccoladeDictionary& definitions,
                                                const TextLookup& lookup);
    // The same with the client's UI texts.
    static AccoladeTitleAndDesc GetTitleAndDesc(const AccoladeMessages::AwardedAccolade& accolade,
                                                const std::string& nick, const AccoladeDictionary& definitions,
                                                const Localisation& texts);

    // The first non-blank formatting of the description (EndingAccoladeManager's rule).
    static std::string GetDescription(const std::string& nick, const AccoladeInfo& definition,
                                      const AccoladeMessages::AwardedAccolade& accolade, const TextLookup& lookup);
};

}  // namespace scrivora
