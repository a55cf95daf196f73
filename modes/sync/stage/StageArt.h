#pragma once
// The stage's own generated art: white shapes (tinted by their images) for desks, slot
// frames, the light cone, the character stand-in, bubbles and strip cells, and the
// coloured curtain cloth. Each sprite is made once per process and shared. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace scrivora::stageart {

// A centred image under `parent` showing `sprite` tinted `colour`, not a pointer target.
platform::Image* Picture(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                         platform::Vector2 size, std::shared_ptr<const platform::Sprite> sprite,
                         platform::Color colour = platform::Color::White());

// A slot's score: when it changed, counted up over `seconds` as a step of `owner` (its
// other steps stop) or written at once; the lead border and the lead colour only for the
// highest score above 0.
struct ScoreLook {
    platform::Label* score = nullptr;
    platform::Image* leadBorder = nullptr;
    platform::Color leadColour, normalColour;
};
void SetScore(platform::Component& owner, const ScoreLook& look, std::int32_t& lastScore, std::int32_t newScore,
              bool isHighestScore, bool withAnim, float seconds);

// A rounded rectangle, `radius` pixels round.
std::shared_ptr<const platform::Sprite> RoundedBox(int width, int height, int radius,
                                                   platform::Color fill = platform::Color::White());
// A desk seen from the side: a trapezoid, narrower on the right.
std::shared_ptr<const platform::Sprite> SideDesk(int width, int height,
                                                 platform::Color fill = platform::Color::White());
// A cone of light from a point at the top, fading downwards.
std::shared_ptr<const platform::Sprite> LightCone(int width, int height);
// The character stand-in: a head on rounded shoulders.
std::shared_ptr<const platform::Sprite> Figure(int width, int height);
// A round head.
std::shared_ptr<const platform::Sprite> Disc(int diameter);
// A rounded box with a tail at the bottom left (speech bubble).
std::shared_ptr<const platform::Sprite> Bubble(int width, int height);
// One curtain half: red cloth in vertical folds.
std::shared_ptr<const platform::Sprite> CurtainCloth(int width, int height);
// A hollow rounded frame, `thickness` pixels wide.
std::shared_ptr<const platform::Sprite> Frame(int width, int height, int radius, int thickness,
                                              platform::Color fill = platform::Color::White());

// A colour for a character id (the character stand-in's tint).
platform::Color CharacterColour(const std::string& character);

}  // namespace scrivora::stageart
