// The match-scene steps every mode takes alike: opening on the relay match, the main
// camera, the green light through moderation and the ending screen with its chat.
#include "match/round/ModeSceneSteps.h"

#include "core/log/LogHelper.h"
#include "match/MatchContext.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/chatui/IngameChat.h"
#include "match/ending/EndingScreen.h"
#include "match/moderation/ContentModerationManager.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace scrivora::mode_scene {

// Gives the modes' scene builders functions that create scene objects in the given runtime or wrap
// the match in callbacks. The event system and the camera are created only when none is current.
// The moderation callback and the default ending chat hold the match by reference, so the match
// must outlive them.
std::shared_ptr<ISkiffMatchLink> OpenOnMatch(platform::Runtime& runtime,
                                             const std::function<std::shared_ptr<ISkiffMatchLink>()>& link,
                                             std::string_view modeName) {
    // An empty `link` is not called, since an empty std::function throws. It ends in the same
    // error as a link that returns null.
    std::shared_ptr<ISkiffMatchLink> match = link ? link() : nullptr;
    if (!match) {
        LogHelper::Error("The " + std::string(modeName) + " match scene has no relay match to run on");
        return nullptr;
    }
    if (platform::EventSystem::Current() == nullptr)
        platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    return match;
}

std::function<void(const std::string&)> GreenLightThroughModeration(MatchContext& match) {
    return [&match](const std::string& text) {
        // The manager is looked up at each call, so one that appears after the callback was made
        // is still used.
        if (ContentModerationManager* moderation = match.Moderation().Manager()) moderation->GreenLightString(text);
    };
}

void EnsureMainCamera(platform::Runtime& runtime) {
    if (platform::Camera2D::Main() != nullptr) return;
    auto* camera = platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>();
    camera->backgroundColor = {1, 1, 1, 1};
}

void AddEndingScreen(platform::Runtime& runtime, const std::function<EndingHooks()>& endingHooks, RoundManager& rm) {
    EndingHooks hooks = endingHooks ? endingHooks() : EndingHooks{};
    // The capture refers to the match itself, and its panel services are read when the chat is
    // built, not here.
    if (!hooks.buildChat)
        hooks.buildChat = [&match = rm.Match()](platform::SceneObject& area) {
            BuildEndingChat(area, match, match.Panels().services);
        };
    BuildEndingScreen(runtime, std::move(hooks), &rm);
}

}  // namespace scrivora::mode_scene
