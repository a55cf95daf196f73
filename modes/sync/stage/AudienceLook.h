#pragma once
// What gives a desktop desk slot its look: the desk with its side and state sprites
// (AudienceDesk), the slot background (AudienceSlotBG), the stage backdrop (AudienceBG),
// the light that dims and colours the slot (AudienceLight) and the light programs over
// all lights (AudienceLightManager). Light changes are timed steps of the light; each
// call first stops the light's running one, so the last call wins. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

enum class DeskSideInSlot : std::int32_t { Left = 0, Center = 1, Right = 2 };

class AudienceDesk final : public platform::Component {
public:
    platform::Handle<platform::Image> Image;
    platform::Handle<platform::RectTransform> Rect, NickRect, ScoreRect, CharRect, AwaySign;
    std::shared_ptr<const platform::Sprite> CenterNormal, SideNormal, CenterYou, SideYou, CenterCorrect, SideCorrect,
        CenterTwitch, SideTwitch;
    platform::Vector2 SizeCenter{120, 56}, SizeSide{112, 56};
    platform::Vector2 PositionSide{8, 0};
    float TextSideOffset = 6;
    platform::Handle<platform::Image> Shadow;
    std::shared_ptr<const platform::Sprite> ShadowCenter, ShadowSide;
    DeskSideInSlot _deskSide = DeskSideInSlot::Center;
    bool _isSelf = false, _isStreamAudience = false;

    void SetDeskSideInSlot(DeskSideInSlot side, bool centerIsFlipped);
    void SetStateNormal();
    void SetStateCorrect();
    void SetDark(bool dark);
    void SetIsSelf(bool isSelf) { _isSelf = isSelf; }
    void SetIsStreamAudience(bool isStreamAudience) { _isStreamAudience = isStreamAudience; }
    bool IsCenter() const { return _deskSide == DeskSideInSlot::Center; }

    // The text offsets the desk side gives (the texts' heights are kept).
    float TextOffsetX() const;

private:
    void SetSprite(const std::shared_ptr<const platform::Sprite>& sprite);
    float nickBaseX_ = 0, scoreBaseX_ = 0;
    bool basesRead_ = false;
};

class AudienceSlotBG final : public platform::Component {
public:
    platform::Handle<platform::Image> BackgroundImage;
    std::shared_ptr<const platform::Sprite> SmallBG, LargeBG;
    platform::Handle<platform::RectTransform> ResizeTarget;
    platform::Vector2 SmallSize{80, 200}, LargeSize{104, 236};
    platform::Color Dark{0.07f, 0.06f, 0.10f, 1}, Side{0.30f, 0.24f, 0.36f, 1}, Center{0.38f, 0.30f, 0.44f, 1};
    bool _isSideDesk = false;

    void Set(bool large, DeskSideInSlot side);
    void SetLight(float intensity);
};

class AudienceBG final : public platform::Component {
public:
    platform::Handle<platform::Image> Background;
    std::shared_ptr<const platform::Sprite> SmallTile, LargeTile;
    platform::Vector2 SmallOffset{46, 0}, LargeOffset{68, 0};

    void SetBG(bool large, bool even);
};

class AudienceLight final : public platform::Component {
public:
    static constexpr float kFullOffSeconds = 0.3f;
    static constexpr float kColourSeconds = 0.15f;

    platform::Handle<platform::Image> Light;
    platform::Color CorrectColor{0.45f, 1.0f, 0.55f, 1};
    platform::Handle<platform::Graphic> BrbSign, Character;
    platform::Handle<platform::Image> DeskShadow;
    platform::Color ShadowColor{0.18f, 0.16f, 0.24f, 1};
    platform::Handle<AudienceSlotBG> Background;

    void Off(bool instant);
    void Normal(bool instant);
    void Correct(bool instant);
    void SetLightIntensity(float value);
    float Intensity() const { return _intensity; }
    bool Animating() const { return animating_; }

private:
    platform::TimedStep FadeOff(float start, float duration);
    platform::TimedStep BlendTo(platform::Color target);
    void ToColour(platform::Color target, bool instant);
    float _intensity = 1;
    bool animating_ = false;
};

class AudienceLightManager final : public platform::Component {
public:
    enum class LightProgram : std::int32_t { None = 0, Wave = 1, Alternate = 2, Duo = 3, LeftRightWave = 4 };
    static constexpr double kStartWait = 0.5, kWaveGap = 0.03, kAlternateGap = 0.25;

    // Set with the scene; nothing reads it (no program starts by itself).
    LightProgram lightProgram = LightProgram::None;
    std::vector<platform::Handle<AudienceLight>> lights;

    // Gathers every light below the manager (also done when it starts).
    void GatherLights();
    // The programs run forever, as timed steps of the manager.
    platform::TimedStep Wave();
    platform::TimedStep Alternate();

protected:
    void OnStarted() override { GatherLights(); }
};

}  // namespace scrivora
