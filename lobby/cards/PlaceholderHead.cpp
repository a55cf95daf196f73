/*
 * Shows a head by tinting one face image. Init and TransitionTo store the new values and then call
 * Paint, which works the colour out afresh from the avatar id, the picture flag and the state, so
 * switching to grey and back loses nothing.
 */
#include "lobby/cards/PlaceholderHead.h"

#include <cstdint>

namespace scrivora {

platform::Color PlaceholderHead::ColourFor(const std::string& characterId) {
    // FNV-1a over the id picks a hue; saturation and value stay friendly.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : characterId) hash = (hash ^ c) * 16777619u;
    // The hue lies in 0 to just under 6, one unit for each sixth of the colour circle. A remainder
    // of 90 gives 1.5: sector 1 with f = 0.5, so q is about 0.62 and the colour is {0.62, 0.85,
    // 0.38}.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const int sector = static_cast<int>(hue);
    const float f = hue - static_cast<float>(sector);
    const float v = 0.85f, s = 0.55f;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void PlaceholderHead::Init(const std::string& characterId, const std::string& nick, HeadState state, bool isLocalPlayer,
                           bool) {
    characterId_ = characterId;
    isLocalPlayer_ = isLocalPlayer;
    state_ = state;
    if (auto* label = Nick.Get()) label->SetText(nick);
    const bool hadPicture = picture_;
    picture_ = false;
    if (auto* face = Face.Get()) {
        auto sprite = headSprite ? headSprite(characterId) : nullptr;
        picture_ = sprite != nullptr;
        // A null sprite is set only to remove an earlier picture. A face that never had one keeps
        // the sprite it was built with.
        if (picture_ || hadPicture) face->SetSprite(std::move(sprite));
    }
    Paint();
}

void PlaceholderHead::TransitionTo(HeadState state) {
    state_ = state;
    Paint();
}

void PlaceholderHead::ResetAvatarState() {
    if (auto* face = Face.Get()) face->color.a = 1;
}

void PlaceholderHead::Paint() {
    auto* face = Face.Get();
    if (!face) return;
    // A picture keeps its own colours: white, or grey while waiting.
    platform::Color c = picture_ ? platform::Color{1, 1, 1, 1} : ColourFor(characterId_);
    if (picture_ && state_ == HeadState::Gray) c = {0.45f, 0.45f, 0.45f, 1};
    else if (state_ == HeadState::Gray) {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = {grey, grey, grey, c.a};
    }
    // Alpha is carried over, so repainting does not disturb a face that is partly transparent.
    c.a = face->color.a;
    face->color = c;
}

}  // namespace scrivora
