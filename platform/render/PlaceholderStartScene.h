#pragma once
// The start scene shown until the real menu scene exists: a paper-coloured camera view
// with a few strokes (a tapering polyline, dots, a filled star), a small checkered
// sprite and an overlay canvas with the title, a subtitle in Latin and CJK text and the
// version. It exercises every part of the renderer, so it also serves the screenshot
// and window tests.
#include <string>

namespace scrivora::platform {

class Runtime;

inline constexpr const char* kPlaceholderSceneName = "PlaceholderStart";

// Registers the scene with the runtime's scene manager (load it by the name above).
void RegisterPlaceholderStartScene(Runtime& runtime);

}  // namespace scrivora::platform
