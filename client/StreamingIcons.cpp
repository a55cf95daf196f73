// Loads the streaming platforms' icons and chat background and connects them to chat, heads and
// presentation; a missing picture leaves no icon.
#include "client/StreamingIcons.h"

#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "match/chat/ChatManager.h"
#include "match/ending/EndingHooks.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/StreamingServices.h"

namespace scrivora {

StreamingServices& AddStreamingServices(platform::SceneObject& persistent, const std::filesystem::path& assets) {
    auto* object = platform::SceneObject::Create("StreamingServices", &persistent);
    object->SetActive(false);  // filled first, published when enabled
    auto* services = object->AddComponent<StreamingServices>();
    services->_syncFirstGuesserColor = kSyncFirstGuesserColour;
    AssetSprites sprites(assets);
    for (const auto& [name, platform] : {std::pair{"Twitch", Platform::Twitch}, {"YouTube", Platform::YouTube}}) {
        // A missing picture is logged by the loader; that platform then shows no icon.
        if (auto icon = sprites.Get(std::string("streaming/icon-") + name + ".png"))
            services->SpriteList.push_back({name, platform, std::move(icon)});
    }
    object->SetActive(true);
    return *services;
}

void ConnectStreamingIcons(ChatManagerHooks& chat) {
    chat.streamingIcon = [](Platform platform) { return StreamingServices::GetSpriteOrNull(platform); };
    chat.firstGuesserColour = []() -> std::optional<platform::Color> {
        return StreamingServices::SyncFirstGuesserColor();
    };
}

void ConnectStreamingIcons(HeadServices& heads) {
    heads.streamingIcon = [](Platform platform) { return StreamingServices::GetSpriteOrNull(platform); };
}

void ConnectStreamingIcons(ChainPresentationServices& presentation) {
    presentation.streamingIcon = [](Platform platform) { return StreamingServices::GetSpriteOrNull(platform); };
}

void ConnectStreamingIcons(EndingHooks& ending) {
    ending.streamingIcon = [](Platform platform) { return StreamingServices::GetSpriteOrNull(platform); };
}

}  // namespace scrivora
