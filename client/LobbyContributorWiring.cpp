// Fills the contributor rows' services from the client's boxes, sounds, settings and
// character heads.
#include "client/LobbyContributorWiring.h"

#include <utility>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "catalogue/CharacterDictionary.h"
#include "core/RequiredHook.h"
#include "lobby/sync/LobbyContributorServices.h"
#include "match/MatchContext.h"
#include "ui/anim/UiSounds.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

// Binds the contributor rows to the client by filling a set of callbacks, which fetch boxes, names
// and heads when a row calls them. Apart from the chat line, which is moved in, they capture
// references or pointers to the arguments, so those must outlive `rows`.
void ConnectContributorRows(LobbyContributorServices& rows, ClientApp& app, UiSounds& sounds, MatchContext& match,
                            ICharacterViews& views, const CharacterDictionary* dictionary,
                            std::function<void(const std::string& text)> chatSystemLine) {
    rows.uiTexts = &app.Client().Text();
    rows.prompt = [&app](const std::string& text, std::function<void()> onAccept) {
        app.Boxes().ShowPromptBox(text, std::move(onAccept));
    };
    // Read on each call, so a changed safety setting counts from the next query on.
    rows.hidePlayerNames = [&match] { return match.Safety().HidePlayerNames.Value(); };
    rows.hashedName = [&match](const std::string& nick) { return match.Names().GetHashedName(nick); };
    rows.playSound = [&sounds](ContributorSound sound) {
        if (sound == ContributorSound::Back) sounds.ButtonBack();
        else
            sounds.ButtonClick();
    };
    // The row's character is not passed on to the box; `sent` is handed over for the box to call.
    rows.openReportBox = [&app](const std::string& nick, const std::string& id, const ContributorCharacter&,
                                std::function<void(const std::string&)> sent) {
        app.Boxes().ShowReportBox(PlayerReportContext::Lobby, nick, id, std::nullopt, std::move(sent),
                                  MsgPriority::HighPriority);
    };
    rows.chatSystemLine = std::move(chatSystemLine);
    rows.characterFor = [&views](const std::string& avatarId) -> std::optional<ContributorCharacter> {
        // A missing head yields no character at all, so the caller can tell it from a character
        // with a picture.
        auto head = views.HeadSprite(avatarId);
        if (!head) return std::nullopt;
        return ContributorCharacter{avatarId, std::move(head), nullptr};
    };
    // A client without a catalogue (headless) draws blank heads for every row.
    rows.randomCharacter = [&views, dictionary]() -> ContributorCharacter {
        // The draw can also come back null, which gives the same empty character as having no
        // dictionary.
        const CharacterObject* drawn = dictionary != nullptr ? dictionary->GetRandomCharacterObject() : nullptr;
        if (drawn == nullptr) return {};
        // Unlike in characterFor, the id is kept even if its head is null.
        return ContributorCharacter{drawn->PlayfabCatalogID, views.HeadSprite(drawn->PlayfabCatalogID), nullptr};
    };
}

void ListContributorRowWiring(const LobbyContributorServices& rows, WiringGaps& gaps) {
    // Covers the eight callbacks set in ConnectContributorRows; a callback added there needs
    // adding here to be counted.
    gaps.Check(rows.hidePlayerNames, rows.hashedName, rows.characterFor, rows.randomCharacter, rows.playSound,
               rows.prompt, rows.openReportBox, rows.chatSystemLine);
}

}  // namespace scrivora
