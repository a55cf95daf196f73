#pragma once
// The streaming platforms' scene content: their icons from the assets folder and the
// background of the chat line that announces the first correct audience guess, published
// by a StreamingServices component on the client's object kept across scene loads; and the
// hooks that read them (the chat's system lines, the player heads, the Chain round end's
// cards and the ending). Main thread only.
#include <filesystem>

#include "platform/ui/UiMath.h"

namespace scrivora {

namespace platform {
class SceneObject;
}
class StreamingServices;
struct ChainPresentationServices;
struct ChatManagerHooks;
struct EndingHooks;
struct HeadServices;

// A warm gold that stands out from the chat's other system lines.
inline constexpr platform::Color kSyncFirstGuesserColour{1.0f, 0.82f, 0.36f, 1.0f};

// "streaming/icon-Twitch.png" and "streaming/icon-YouTube.png" below `assets`.
StreamingServices& AddStreamingServices(platform::SceneObject& persistent, const std::filesystem::path& assets);
void ConnectStreamingIcons(ChatManagerHooks& chat);
void ConnectStreamingIcons(HeadServices& heads);
// The Chain cards and figures of audience words, and the ending's audience places.
void ConnectStreamingIcons(ChainPresentationServices& presentation);
void ConnectStreamingIcons(EndingHooks& ending);

}  // namespace scrivora
