#pragma once
// The four audience displays built in code: the modifier vote box (a title and one row per
// modifier: a glyph, the chat command and a bar), the word-match bar with its yes and no
// labels and sticky notes, the hat that collects suggested words and the Sync counter of
// guessers and guesses. Each builder returns the display hidden, under `parent`, its centre
// at `centre`; the Chain and Sync screens show them through the displays' operations.
// Main thread only.
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"
#include "streaming/AudienceVoteDisplays.h"

namespace scrivora {

// Their looks: the box's winning and normal colours.
inline constexpr platform::Color kVoteWinnerColour{0.96f, 0.72f, 0.18f, 1};
inline constexpr platform::Color kVoteNormalColour{0.55f, 0.60f, 0.70f, 1};

StreamVoteBox& BuildStreamVoteBox(platform::SceneObject& parent, const AudienceDisplayServices& services,
                                  platform::Vector2 centre = {0, 0});
StreamWordMatchVoteDisplay& BuildStreamWordMatchVoteDisplay(platform::SceneObject& parent,
                                                            const AudienceDisplayServices& services,
                                                            platform::Vector2 centre = {0, 0});
StreamVoteHat& BuildStreamVoteHat(platform::SceneObject& parent, const AudienceDisplayServices& services,
                                  platform::Vector2 centre = {0, 0});
StreamGuessCounter& BuildStreamGuessCounter(platform::SceneObject& parent, platform::Vector2 centre = {0, 0});

}  // namespace scrivora
