// The desktop praise panel: a sliding card listing the other players still in the match by their
// shown names.
#include "client/EndingPraise.h"

#include "app/dialogs/BoxWidgets.h"

namespace scrivora {

namespace {

namespace bw = boxwidgets;
using platform::SceneObject;

constexpr float kEntryHeight = 40;

// An entry that shows the player's name on its button.
class NamedPraiseHead final : public PlayerPraiseHead {
public:
    platform::Handle<platform::Label> Nick;
    void Initialise(PlayerPraiser_Abstract* praiser, const std::string& character, const std::string& nick,
                    const std::string& id) override {
        PlayerPraiseHead::Initialise(praiser, character, nick, id);
        if (auto* label = Nick.Get()) label->SetText(nick);
    }
};

}  // namespace

void ConnectEndingPraise(PraiseServices& services, const EndingHooks& hooks, TrustManager& trust, UiSounds* sounds) {
    services.trust = &trust;
    services.sounds = sounds;
    // The ending's hooks may be unset (the match scene fills them when it builds the ending),
    // so each call answers as the ending's stand-ins do.
    services.ownId = [ownId = hooks.ownId] { return ownId ? ownId() : std::string(); };
    auto findPlayer = hooks.findPlayer;
    services.inRunningMatch = [findPlayer](const std::string& id) { return findPlayer && findPlayer(id).has_value(); };
    // The name the ending shows: the named one, else the spawned player's, never a bare account
    // id while the player is known.
    services.displaySafeName = [findPlayer, named = hooks.displayNameOfId](const std::string& id) {
        if (named) return named(id);
        auto player = findPlayer ? findPlayer(id) : std::nullopt;
        return player ? player->nick : id;
    };
}

void ListEndingPraiseWiring(const EndingHooks& hooks, TrustManager& trust, UiSounds* sounds, WiringGaps& gaps) {
    PraiseServices services;
    ConnectEndingPraise(services, hooks, trust, sounds);
    gaps.Check(services.ownId, services.inRunningMatch, services.displaySafeName);
}

std::function<PlayerPraiser_Abstract*(SceneObject&, const EndingHooks&)> EndingPraiseBuilder(TrustManager& trust,
                                                                                             UiSounds* sounds) {
    return [&trust, sounds](SceneObject& ending, const EndingHooks& hooks) -> PlayerPraiser_Abstract* {
        PraiseServices services;
        ConnectEndingPraise(services, hooks, trust, sounds);
        const std::string title = hooks.uiTexts ? hooks.uiTexts->UiText("PraisePlayer") : "Praise a player";

        auto& holder = bw::Place(ending, "Praise", {440, -250}, {360, 300});
        auto* praiser = holder.Object().AddComponent<PlayerPraiser>(std::move(services));
        auto* card = bw::Panel(holder.Object(), "Card", {0, 0}, {340, 260}, bw::PanelColour());
        praiser->Card = &platform::RectTransform::Of(card->Object());
        bw::Text(card->Object(), "Title", {0, 105}, {320, 40}, title, 24);
        SceneObject& host = bw::Place(card->Object(), "Entries", {0, -20}, {320, 200}).Object();
        praiser->HeadHost = &host;
        praiser->PlayerPraiseHeadProto = {
            "PraiseEntry", [](SceneObject& entry) {
                auto& rt = platform::RectTransform::Of(entry);
                rt.SetSizeDelta({300, kEntryHeight - 4});
                const float index = entry.Parent() ? static_cast<float>(entry.Parent()->ChildCount() - 1) : 0;
                rt.SetAnchoredPosition({0, 70 - kEntryHeight * index});
                auto* head = entry.AddComponent<NamedPraiseHead>();
                auto* button = bw::TextButton(entry, "Praise", {0, 0}, {300, kEntryHeight - 4}, "", {});
                head->PraiseButton = button;
                if (auto* label = button->Object().FindChild("Text"))
                    head->Nick = label->GetComponent<platform::Label>();
            }};
        auto* tab = bw::TextButton(holder.Object(), "PraiseTab", {0, 150}, {200, 40}, title, {});
        praiser->CloseButton = &platform::RectTransform::Of(tab->Object());
        tab->onClick.Subscribe([praiser] { praiser->Toggle(); });
        return praiser;
    };
}

}  // namespace scrivora
