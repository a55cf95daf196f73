// Small per-character adjusters: offsets following a placer and a head placer.
#include "cosmetics/display/CharacterAdjusters.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Subscribes for later changes, then applies the current character itself, because a character set
// before this was enabled sent its event too early to be heard.
void CharObjectOffsetter::OnEnabled() {
    if (Placer == nullptr) Placer = Object().GetComponent<CharacterPlacer>();
    if (Placer == nullptr) return;
    subscription_ = Placer->OnCharacterChanged.Subscribe([this](const CharacterObject* c) { Apply(c); });
    Apply(Placer->CurrentlySetCharacter);
}

// The handler captures `this`, so it must not stay registered; 0 marks that there is no
// subscription.
void CharObjectOffsetter::OnDisabled() {
    if (Placer != nullptr && subscription_ != 0) Placer->OnCharacterChanged.Unsubscribe(subscription_);
    subscription_ = 0;
}

// A null character leaves the last placement as it is. So does a missing entry, which is logged.
void CharObjectOffsetter::Apply(const CharacterObject* character) {
    if (character == nullptr || ToAdjust == nullptr) return;
    const CharacterCatalogue* catalogue =
        Placer != nullptr && Placer->Characters != nullptr ? &Placer->Characters->Catalogue() : nullptr;
    const OffsetEntry* entry = FindOffsetEntry(Offsets, character, catalogue);
    if (entry == nullptr) {
        LogHelper::Error("No offset entry defined for " + Object().Name() + "!");
        return;
    }
    ToAdjust->SetLocalScale(entry->ScaleOffset);
    if (PositionTypeToSet == PositionType::AnchoredPosition) ToAdjust->SetAnchoredPosition3D(entry->PositionOffset);
    else
        ToAdjust->SetLocalPosition(entry->PositionOffset);
}

// Picture and placement are independent: without an image or loader, the head is still placed.
void CharacterHeadPlacer::SetCharacterHead(const CharacterObject* character) {
    if (character == nullptr) return;
    if (HeadImg != nullptr && LoadSprite) HeadImg->SetSprite(LoadSprite(character->Sprite));
    if (HeadTransform != nullptr)
        ApplyCharacterOffset(Avatars, character, Catalogue, PositionTypeToSet, *HeadTransform);
}

void CharacterHeadPlacer::SetCharTransformActive(bool active) {
    if (HeadTransform != nullptr) HeadTransform->Object().SetActive(active);
}

void LobbyAvatarMaskScaleAdjuster::SetScale(platform::Vector3 scale) {
    platform::RectTransform::Of(Object()).SetLocalScale({scale.x, scale.y, 1});
    if (Mask == nullptr) return;
    // Computed from MaskValues, not the current padding, so repeated calls do not add up. Scale
    // 0.5 with coefficient 1 turns a value of 8 into 4; only x counts, for all four sides.
    const float k = scale.x * MagicCoefficient;
    Mask->padding = {MaskValues[0] * k, MaskValues[1] * k, MaskValues[2] * k, MaskValues[3] * k};
}

}  // namespace scrivora
