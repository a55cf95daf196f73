// Formats an awarded accolade's title and description, trying patterns in turn; nicks and values go
// in as plain text.
#include "match/accolades/AccoladeTexts.h"

#include "app/text/Localisation.h"
#include "app/text/SmartFormatter.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"

namespace scrivora {
namespace {

// An empty text is blank too, since the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A missing argument counts as a blank result, so the next attempt runs; a malformed
// pattern is a failure of its own.
struct Attempt {
    std::string text;
    bool malformed = false;
};

// A missing argument is recognised only by how the formatter's error text begins. If that wording
// changes, a missing argument counts as malformed and GetDescription gives up at its first
// attempt.
Attempt Format(const std::string& pattern, const SmartArgs& args) {
    SmartFormatResult result = SmartFormatter::Format(pattern, args);
    if (result.ok) return {std::move(result.text), false};
    return {{}, result.error.rfind("no argument named", 0) != 0};
}

}  // namespace

// Picks the arguments by whether the accolade carries a value. Each way out returns either
// non-blank text or kNoDescription, the latter with a logged warning.
std::string AccoladeTexts::GetDescription(const std::string& shownNick, const AccoladeInfo& definition,
                                          const AccoladeMessages::AwardedAccolade& accolade, const TextLookup& lookup) {
    // The description is rich text: nicks and the host's value are plain text, so markup in them
    // must not restyle or hide the card.
    const std::string nick = TalvenStringExt::RemoveHTMLTags(shownNick);
    const std::string name = EnumToString(accolade.Accolade);
    if (definition.Description.empty()) {
        LogHelper::Warn("Somehow the description for the accolade field is empty on " + name + " ...?");
        return std::string(kNoDescription);
    }
    // Calling an empty std::function would throw, so without a lookup the pattern is empty and the
    // result ends as kNoDescription.
    const std::string pattern = lookup ? lookup(definition.Description) : std::string();
    const auto& values = accolade.AccoladeSmartVals;
    // The null test has to precede the read of Value. Without a usable value only the nick is on
    // offer, so a pattern that asks for count or othernick comes out blank.
    if (!values || Blank(values->Value)) {
        const Attempt attempt = Format(pattern, SmartArgs{{"nick", nick}});
        if (attempt.malformed) {
            LogHelper::Warn("Failed to apply smart formatting to accolade '" + name + "'");
            return std::string(kNoDescription);
        }
        if (Blank(attempt.text)) {
            LogHelper::Warn("Got empty localised string for accolade " + name + " and we had no variables to set!");
            return std::string(kNoDescription);
        }
        return attempt.text;
    }
    const std::string value = TalvenStringExt::RemoveHTMLTags(values->Value);
    // The value's meaning is not recorded with it, so it is offered first as count, then as
    // othernick, then left out. A pattern asking for nick and othernick misses an argument in the
    // first attempt and fits the second; one asking for both count and othernick fits none.
    const SmartArgs attempts[] = {SmartArgs{{"nick", nick}, {"count", value}},
                                  SmartArgs{{"nick", nick}, {"othernick", value}}, SmartArgs{{"nick", nick}}};
    for (const SmartArgs& args : attempts) {
        const Attempt attempt = Format(pattern, args);
        // The pattern is the same in each attempt, so a malformed one ends the loop at once
        // instead of being retried.
        if (attempt.malformed) {
            LogHelper::Warn("Failed to apply smart formatting to accolade '" + name + "'");
            return std::string(kNoDescription);
        }
        if (!Blank(attempt.text)) return attempt.text;
    }
    LogHelper::Warn("Description still empty after formatting accolade '" + name + "' with nick '" + nick +
                    "' and value '" + value + "'");
    return std::string(kNoDescription);
}

AccoladeTitleAndDesc AccoladeTexts::GetTitleAndDesc(const AccoladeMessages::AwardedAccolade& accolade,
                                                    const std::string& nick, const AccoladeDictionary& definitions,
                                                    const TextLookup& lookup) {
    // None is handled before the lookup in the definitions, so it gives empty texts without a
    // warning.
    if (accolade.Accolade == AccoladeEnum::None) return {};
    const std::string name = EnumToString(accolade.Accolade);
    const AccoladeInfo* definition = definitions.Find(accolade.Accolade);
    // The definition is dereferenced below, so this case must return first; no text lookup takes
    // place.
    if (definition == nullptr) {
        LogHelper::Warn("Accolade " + name + " has no definition here; showing its name");
        return {name, std::string(kNoDescription)};
    }
    std::string title = definition->Title.empty() || !lookup ? std::string() : lookup(definition->Title);
    // This covers an empty title key, an absent lookup and a localised text that holds only white
    // space.
    if (Blank(title)) title = name;
    return {std::move(title), GetDescription(nick, *definition, accolade, lookup)};
}

AccoladeTitleAndDesc AccoladeTexts::GetTitleAndDesc(const AccoladeMessages::AwardedAccolade& accolade,
                                                    const std::string& nick, const AccoladeDictionary& definitions,
                                                    const Localisation& texts) {
    // The lambda converts to TextLookup, so this reaches the overload above and not itself.
    // Capturing texts by reference is enough because the lookup is used only during the call.
    return GetTitleAndDesc(accolade, nick, definitions, [&texts](const std::string& key) {
        return texts.GetFromTable(AccoladeDictionary::kTextTable, key);
    });
}

}  // namespace scrivora
