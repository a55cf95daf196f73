#pragma once
// Character shadows: a second copy of a character's skeleton, placed far outside the visible
// area, drawn by its own camera into a 1024 x 512 render target that a raw image under the
// shadow's host shows. The copy follows the source's animation, copied only when the
// animation's fingerprint changes. Which screens set shadows up is the scenes' choice; no
// shadow follows a placer by itself. Main thread only.
#include <cstdint>
#include <memory>

#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "platform/render/Camera2D.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/RawImage.h"

namespace scrivora {

// One client's shadow settings: the catalogue, and where the next proxy stands (every proxy
// of the client gets its own place, 50 units apart).
struct ShadowServices {
    static constexpr int kTargetWidth = 1024, kTargetHeight = 512;
    CharacterDictionary* characters = nullptr;
    int PositionXOffset = 1000;
};

class CharacterShadowProxy : public platform::Component {
public:
    platform::Camera2D* Camera = nullptr;
    SkeletonView* SkeletonDisplay = nullptr;
    const CharacterObject* UsedCharacter = nullptr;
    std::shared_ptr<platform::RenderTarget> rtex;
    std::int32_t animHash = -1;  // -1: nothing copied yet
    CharacterDictionary* Characters = nullptr;
    // The canvas of the copy: a root of its own (a screen-space canvas follows its camera's
    // position, so under the moved proxy it would stand twice as far out).
    platform::SceneObject* CopyCanvas = nullptr;

    // Shows or hides the proxy with its copy.
    void SetActive(bool active);
    // Destroys the proxy and its copy.
    void DestroyProxy();

    // Builds a proxy object: camera into a new target, a canvas on that camera and the copy.
    static CharacterShadowProxy* Create(platform::Runtime& runtime, ShadowServices& services);

    void SetChar(const CharacterObject* character);
    void SetAnim(const SkeletonView& source);
    void SyncAnim(const CharacterObject* character, const SkeletonView& source);
    void SyncAnim(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source);
    // How often the animation was copied (for tests and the benchmark).
    int Copies() const { return copies_; }

private:
    void UseData(const std::shared_ptr<const SkeletonData>& data);
    int copies_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class BaseCharacterShadow : public platform::Component {
public:
    platform::RectTransform* ShadowHost = nullptr;
    ShadowServices* Services = nullptr;
    CharacterShadowProxy* ShadowProxy = nullptr;
    platform::RawImage* shadowOutput = nullptr;

protected:
    void CreateOutput();
    void FollowActive();
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    bool _isInitialised = false;
};

class CharacterShadow : public BaseCharacterShadow {
public:
    CharacterPlacer* characterPlacer = nullptr;
    void SetUp();
    // Copies the placer's animation onto the shadow (cheap when it did not change).
    void Sync();
};

class RawCharacterShadow : public BaseCharacterShadow {
public:
    void SetUp(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source);
    void SyncAnim(const std::shared_ptr<const SkeletonData>& data, const SkeletonView& source);

private:
    std::shared_ptr<const SkeletonData> _skeletonDataAsset;
};

}  // namespace scrivora
