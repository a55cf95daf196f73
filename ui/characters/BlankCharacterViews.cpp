// The named null of the character views: blank heads with the nick, for clients without a catalogue
// and tests.
#include "ui/characters/BlankCharacterViews.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

class BlankHead final : public PlayerHeadView {
public:
    BlankHead(platform::Image& face, platform::Label* nick) : face_(&face), nick_(nick) {}

    void Init(const std::string& characterId, const std::string& nick, HeadState state, bool isLocalPlayer,
              bool) override {
        Remember(characterId, state, isLocalPlayer);
        if (platform::Label* label = nick_.Get()) label->SetText(nick);
        Paint();
    }
    void TransitionTo(HeadState state) override {
        RememberState(state);
        Paint();
    }
    void ResetAvatarState() override {
        if (platform::Image* face = face_.Get()) face->color.a = 1;
    }

private:
    void Paint() {
        platform::Image* face = face_.Get();
        if (face == nullptr) return;
        const float shade = State() == HeadState::Gray ? 0.55f : 0.9f;
        // Only the shade changes; the alpha is carried over, and ResetAvatarState is what makes it
        // opaque.
        face->color = {shade, shade, shade, face->color.a};
    }
    platform::Handle<platform::Image> face_;
    platform::Handle<platform::Label> nick_;
};

}  // namespace

PlayerHeadView& BlankCharacterViews::AddHead(platform::SceneObject& host, bool withNick) {
    const platform::Vector2 size = platform::RectTransform::Of(host).SizeDelta();
    // A quarter of the height goes to the nick. For a 100 by 100 host the band is 25: the face is
    // 75 high and moved up 12.5, and the nick is centred at -37.5, so the two meet without
    // overlapping.
    const float band = withNick ? size.y / 4 : 0;
    auto* face = boxwidgets::Panel(host, "Face", {0, band / 2}, {size.x, size.y - band}, platform::Color::White());
    // Neither widget takes raycasts, so the head does not catch pointer hits meant for what
    // surrounds it.
    face->raycastTarget = false;
    platform::Label* nick = nullptr;
    if (withNick) {
        nick = boxwidgets::Text(host, "Nick", {0, -size.y / 2 + band / 2}, {size.x + 16, band}, "", band * 0.8f);
        nick->raycastTarget = false;
    }
    return *host.AddComponent<BlankHead>(*face, nick);
}

}  // namespace scrivora
