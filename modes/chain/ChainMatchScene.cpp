#include "modes/chain/ChainMatchScene.h"

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "match/pause/ui/GamePauseView.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// The local player's pause controls and block screens on a canvas of their own, over
// whatever the Chain screens show.
void AddPauseControls(platform::Runtime& runtime, ChainRoundManager& rm,
                      const std::function<std::string(const std::string&)>& localise) {
    auto* canvas = platform::SceneObject::Create(runtime, "ChainPauseCanvas");
    platform::RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>()->SetSortingOrder(10);
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    platform::Handle<ChainRoundManager> handle(&rm);
    BuildGamePauseView(
        *canvas, rm.Match(), [handle]() -> RoundManager* { return handle.Get(); }, localise)
        .BecomeLocal();
}

}  // namespace

void RegisterChainMatchScene(platform::Runtime& runtime, ChainMatchSceneConfig config) {
    const std::string name = GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
    runtime.Scenes().RegisterScene(name, [&runtime, config = std::move(config)](platform::Scene&) {
        std::shared_ptr<ISkiffMatchLink> link = config.link ? config.link() : nullptr;
        if (!link) {
            LogHelper::Error("The Chain match scene has no relay match to run on");
            return;
        }
        auto* rm =
            platform::SceneObject::Create(runtime, "ChainRoundManager")
                ->AddComponent<ChainRoundManager>(std::move(link), config.hooks ? config.hooks() : ChainModeHooks{});
        AddPauseControls(runtime, *rm, config.localise);
        if (config.onBuilt) config.onBuilt(*rm);
    });
}

}  // namespace scrivora
