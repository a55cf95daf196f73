// Fills the ending's texts, smart texts and accolade cards from the client's localisation.
#include "client/EndingTextsWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "app/ClientApp.h"
#include "app/text/Localisation.h"
#include "app/text/SmartFormatter.h"
#include "match/MatchContext.h"
#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeTexts.h"
#include "match/ending/EndingHooks.h"

namespace scrivora {

// Hands the ending its text sources: the UI texts as a pointer taken now, the other two as hooks
// that query the localisation on each call. Those hooks hold `app` and `match` by reference, so
// both must outlive them.
void ConnectEndingTexts(ClientApp& app, MatchContext& match, EndingHooks& hooks) {
    hooks.uiTexts = &app.Client().Text();
    hooks.localiseSmart = [&app](const std::string& key, const std::vector<std::pair<std::string, std::string>>& args) {
        const std::string pattern = app.Loc().GetSmartPattern(key);
        const SmartFormatResult filled = SmartFormatter::Format(pattern, SmartArgs(args.begin(), args.end()));
        // When formatting fails the unfilled pattern is shown, so the player still sees a text.
        return filled.ok ? filled.text : pattern;
    };
    hooks.accoladeTexts = [&app, &match](const AccoladeMessages::AwardedAccolade& accolade, const std::string& nick) {
        // The lookup ties key reads to the accolade table, so GetTitleAndDesc needs no access to
        // the app.
        const AccoladeTexts::TextLookup texts = [&app](const std::string& key) {
            return app.Loc().GetFromTable(AccoladeDictionary::kTextTable, key);
        };
        auto shown = AccoladeTexts::GetTitleAndDesc(accolade, nick, match.Accolades(), texts);
        return std::make_pair(shown.Title, shown.Description);
    };
}

}  // namespace scrivora
