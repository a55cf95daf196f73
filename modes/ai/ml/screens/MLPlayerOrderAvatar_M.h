#pragma once
// A card of the ML presentation's player order on a phone: an outline around the card,
// drawn with its own sprite (SelfOutline) on the local player's card, so that a player
// finds their own drawing among the small cards. Main thread only.
#include <memory>

#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"

namespace scrivora {

class MLPlayerOrderAvatar_M final : public platform::Component {
public:
    platform::Handle<platform::Image> Outline;
    std::shared_ptr<const platform::Sprite> PlainOutline, SelfOutline;

    // Shows the outline of `card`, or hides it when no card is shown in this place.
    void Set(const MLPlayerOrderAvatar* card) {
        platform::Image* outline = Outline.Get();
        if (outline == nullptr) return;
        outline->Object().SetActive(card != nullptr);
        if (card == nullptr) return;
        const auto& sprite = card->UsesSelfOutline ? SelfOutline : PlainOutline;
        if (outline->GetSprite() != sprite) outline->SetSprite(sprite);
    }
};

}  // namespace scrivora
