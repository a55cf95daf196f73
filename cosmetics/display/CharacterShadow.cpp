// Character shadows: a skeleton copy far off screen drawn by its own camera into a texture.
#include "cosmetics/display/CharacterShadow.h"

#include "core/scene/SkeletonExtensions.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Builds a proxy with its own camera, render target and skeleton copy, and keeps the copy in step
// with a source. The SetUp methods create the proxy once, then the image that shows its target;
// later syncs hand over the skeleton first and the animation second, because a new skeleton resets
// animHash and so forces a fresh copy. CharacterShadow reads the character from a placer, while
// RawCharacterShadow is given the skeleton data. Proxy and canvas are root objects, so the shadow
// component passes on enabling, disabling and destruction itself.
CharacterShadowProxy* CharacterShadowProxy::Create(platform::Runtime& runtime, ShadowServices& services) {
    platform::SceneObject* root = platform::SceneObject::Create(runtime, "ShadowProxy");
    platform::Transform2D::Of(*root).localPosition = {float(services.PositionXOffset), 0, -10};
    // From the default the first proxy stands at x 1000 and the next at 1050. The offset just
    // grows, so the place of a destroyed proxy is not used again.
    services.PositionXOffset += 50;
    auto* proxy = root->AddComponent<CharacterShadowProxy>();
    proxy->Characters = services.characters;
    proxy->rtex = std::make_shared<platform::RenderTarget>(ShadowServices::kTargetWidth, ShadowServices::kTargetHeight);
    proxy->Camera = root->AddComponent<platform::Camera2D>();
    proxy->Camera->targetTexture = proxy->rtex;
    proxy->Camera->backgroundColor = {0, 0, 0, 0};
    proxy->Camera->depth = -10;
    // The canvas takes its place and scale from the view, so the view knows its target now.
    proxy->Camera->SyncView(ShadowServices::kTargetWidth, ShadowServices::kTargetHeight);
    platform::SceneObject* canvasObject = platform::SceneObject::Create(runtime, "ShadowCanvas");
    proxy->CopyCanvas = canvasObject;
    platform::RectTransform::Of(*canvasObject);
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&proxy->Camera->View());
    platform::SceneObject* copy = platform::SceneObject::Create(runtime, "ShadowSkeleton", canvasObject);
    platform::RectTransform::Of(*copy).SetSizeDelta({200, 200});
    proxy->SkeletonDisplay = copy->AddComponent<SkeletonView>();
    proxy->SkeletonDisplay->raycastTarget = false;
    return proxy;
}

// The canvas is no child of the proxy and does not inherit its active state, so both are switched.
void CharacterShadowProxy::SetActive(bool active) {
    Object().SetActive(active);
    if (CopyCanvas != nullptr) CopyCanvas->SetActive(active);
}

void CharacterShadowProxy::DestroyProxy() {
    if (CopyCanvas != nullptr) platform::SceneObject::Destroy(CopyCanvas);
    CopyCanvas = nullptr;
    platform::SceneObject::Destroy(&Object());
}

// Compares the data by identity, so the same skeleton is not reloaded on each sync. After a reload
// the hash goes back to -1 and the next SetAnim copies the animation onto the new skeleton. Null
// data keeps the old one.
void CharacterShadowProxy::UseData(const std::shared_ptr<const SkeletonData>& data) {
    if (data && SkeletonDisplay != nullptr && SkeletonDisplay->skeletonData != data) {
        TalvenSkeletonExt::SetSkeletonAndReload(SkeletonDisplay, data);
        animHash = -1;
    }
}

// Returns at once for an unchanged character, which lets Sync call it freely. The character is
// recorded before its load, so a failed load is not repeated until a different character has been
// set. A null character is recorded too, but the skeleton stays.
void CharacterShadowProxy::SetChar(const CharacterObject* character) {
    if (character == UsedCharacter) return;
    UsedCharacter = character;
    animHash = -1;
    if (Characters == nullptr || character == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // A character that cannot be loaded leaves the previous skeleton.
    Characters->LoadSkeletonDataAssetAsync(character, [this, alive](std::shared_ptr<const SkeletonData> data) {
        // The load may complete after the proxy is destroyed, so the weak pointer is asked before
        // `this` is used.
        if (!alive.expired()) UseData(data);
    });
}

// Copies when the source's hash differs from the last one copied. If 7 was copied, further calls
// with 7 return early; after SetChar or UseData has reset the hash to -1, the same 7 is copied
// again.
void CharacterShadowProxy::SetAnim(const SkeletonView& source) {
    if (SkeletonDisplay == nullptr) return;
    const std::int32_t hash = TalvenSkeletonExt::AnimationHashComplex(source.AnimationState);
    if (hash == animHash) return;
    animHash = hash;
    TalvenSkeletonExt::LoadAnimation(*SkeletonDisplay, source);
    SkeletonDisplay->RefreshSprite();
    ++copies_;
}

void CharacterShadowProxy::SyncAnim(const CharacterObject* character, const SkeletonView& source) {
    SetChar(character);
    SetAnim(source);
}

void CharacterShadowProxy::SyncAnim(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source) {
    UseData(data);
    SetAnim(source);
}

// Needs ShadowProxy with its target, so both SetUp methods create the proxy first. Without a host
// the image goes under the component's own object.
void BaseCharacterShadow::CreateOutput() {
    platform::SceneObject* output =
        platform::SceneObject::Create(GetRuntime(), "ShadowOutput", ShadowHost ? &ShadowHost->Object() : &Object());
    auto& rect = platform::RectTransform::Of(*output);
    rect.SetLocalScale({1, 1, 1});
    rect.SetLocalPosition({0, 0, 0});
    // Anchors at opposite corners with a size delta of zero make the image fill its parent and
    // follow its size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    shadowOutput = output->AddComponent<platform::RawImage>();
    shadowOutput->raycastTarget = false;
    shadowOutput->texture = ShadowProxy->rtex->AsTexture();
}

// SetUp may run on an inactive object, and the proxy, being a separate root, would not take that
// state over by itself.
void BaseCharacterShadow::FollowActive() {
    if (ShadowProxy != nullptr) ShadowProxy->SetActive(Object().ActiveInHierarchy());
}

void BaseCharacterShadow::OnEnabled() {
    if (ShadowProxy != nullptr) ShadowProxy->SetActive(true);
    if (shadowOutput != nullptr) shadowOutput->Object().SetActive(true);
}

void BaseCharacterShadow::OnDisabled() {
    if (ShadowProxy != nullptr) ShadowProxy->SetActive(false);
    if (shadowOutput != nullptr) shadowOutput->Object().SetActive(false);
}

void BaseCharacterShadow::OnDestroyed() {
    if (ShadowProxy != nullptr) ShadowProxy->DestroyProxy();
    ShadowProxy = nullptr;
}

// The first call builds proxy and output; later ones just pass on the placer's current character.
// Without Services nothing is marked as initialised, so SetUp can be called again once they are
// set.
void CharacterShadow::SetUp() {
    if (Services == nullptr) return;
    if (!_isInitialised) {
        // Enabling comes before the proxy exists, so an OnEnabled caused here relies on its null
        // tests.
        SetEnabled(true);
        _isInitialised = true;
        if (characterPlacer == nullptr) characterPlacer = Object().GetComponent<CharacterPlacer>();
        ShadowProxy = CharacterShadowProxy::Create(GetRuntime(), *Services);
        ShadowProxy->SetChar(characterPlacer ? characterPlacer->CurrentlySetCharacter : nullptr);
        CreateOutput();
    } else if (characterPlacer != nullptr) {
        ShadowProxy->SetChar(characterPlacer->CurrentlySetCharacter);
    }
    FollowActive();
}

void CharacterShadow::Sync() {
    if (ShadowProxy == nullptr || characterPlacer == nullptr || characterPlacer->SkelGraphic == nullptr) return;
    ShadowProxy->SyncAnim(characterPlacer->CurrentlySetCharacter, *characterPlacer->SkelGraphic);
}

void RawCharacterShadow::SetUp(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source) {
    if (Services == nullptr) return;
    if (!_isInitialised) {
        SetEnabled(true);
        _isInitialised = true;
        ShadowProxy = CharacterShadowProxy::Create(GetRuntime(), *Services);
        CreateOutput();
    }
    FollowActive();
    // There is no placer to read from later, so the first skeleton and animation are copied right
    // away.
    SyncAnim(data, source);
}

void RawCharacterShadow::SyncAnim(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source) {
    if (!_isInitialised || ShadowProxy == nullptr) return;
    // Shares ownership, so the data last passed in stays alive as long as this shadow holds it.
    _skeletonDataAsset = data;
    ShadowProxy->SyncAnim(data, source);
}

}  // namespace scrivora
