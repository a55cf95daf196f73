// A player's head beside a prompt, coloured by character id the same on every peer.
#include "match/prompts/PromptHeadView.h"

#include <cstdint>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// A stable colour per character id, so every peer shows a head alike.
platform::Color ColourOf(const std::string& avatar) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : avatar) h = (h ^ c) * 16777619u;
    return {0.30f + static_cast<float>(h & 0xff) / 420.0f, 0.30f + static_cast<float>((h >> 8) & 0xff) / 420.0f,
            0.30f + static_cast<float>((h >> 16) & 0xff) / 420.0f, 1};
}

}  // namespace

void PromptHeadView::Show(const PromptHead& head, bool coloured, bool isSelf) {
    head_ = head;
    coloured_ = coloured;
    if (auto* nick = Nick.Get()) {
        nick->Object().SetActive(!isSelf);
        ShowModeratedText(*nick, head.Nick, match_);
    }
    Paint();
    Object().SetActive(true);
}

void PromptHeadView::TransitionTo(bool coloured) {
    coloured_ = coloured;
    Paint();
}

void PromptHeadView::Hide() { Object().SetActive(false); }

void PromptHeadView::Paint() {
    auto* disc = Disc.Get();
    if (disc == nullptr) return;
    disc->color = coloured_ ? ColourOf(head_.Avatar) : platform::Color{0.62f, 0.62f, 0.64f, 1};
    // An audience head wears its platform's mark: a darker rim is enough for the plain look.
    if (head_.StreamerService != Platform::None) disc->color = {0.55f, 0.27f, 0.75f, 1};
}

PromptHeadView* PromptHeadView::Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                      float size, MatchContext* match) {
    auto& place = boxwidgets::Place(parent, name, centre, {size, size + 26});
    auto* view = place.Object().AddComponent<PromptHeadView>();
    view->match_ = match;
    auto* disc = boxwidgets::Panel(place.Object(), "Disc", {0, 13}, {size, size}, {0.6f, 0.6f, 0.6f, 1});
    disc->raycastTarget = false;
    auto* nick = boxwidgets::Text(place.Object(), "Nick", {0, -size / 2}, {size * 2, 24}, "", 18);
    nick->color = boxwidgets::InkColour();
    nick->raycastTarget = false;
    view->Disc = disc;
    view->Nick = nick;
    return view;
}

}  // namespace scrivora
