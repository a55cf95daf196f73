// Registers and builds the word-editor scene with the word-list window in its editor context.
#include "client/WordEditorRoot.h"

#include "app/dialogs/BoxWidgets.h"
#include "client/WordlistWindowServices.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {

namespace bw = boxwidgets;

// The callback captures this root, so the root must outlive the registration. Build runs on each
// load of the scene, not here.
void WordEditorRoot::Register() {
    d_.runtime.Scenes().RegisterScene(GlobalVars::SCENE_ACTIVE_PLATFORM_WORDEDITOR(),
                                      [this](platform::Scene&) { Build(); });
}

void WordEditorRoot::Build() {
    platform::Runtime& runtime = d_.runtime;
    ClientApp& app = d_.app;
    // Camera and event system are created only when none is current, so one that already exists is
    // not doubled.
    if (platform::Camera2D::Main() == nullptr)
        platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>();
    if (platform::EventSystem::Current() == nullptr)
        platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    auto* canvas = platform::SceneObject::Create(runtime, "WordEditorCanvas");
    platform::RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    // Positions and sizes below are in 1280 by 720 reference units and scale with the screen. The
    // page panel uses the same size, so change both together.
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    bw::Panel(*canvas, "Page", {0, 0}, {1280, 720}, bw::PanelColour());

    WordlistWindowServices services = WordlistWindowServicesOf(app, d_.online, d_.lists, d_.assets);
    // No lobby here: no settings record, and a list is only viewed or edited.
    WordlistManager& window = BuildWordlistWindow(*canvas, std::move(services), true);
    // Nothing else in this scene opens the window, so it is shown as soon as it is built.
    window.Object().SetActive(true);
    // Each build replaces the handle, so Window() refers to the latest scene's window and does not
    // own it.
    window_ = &window;
    bw::TextButton(*canvas, "Back", {560, 325}, {140, 56}, app.Loc().GetLoc("UIKey.SketchbookBack"),
                   [&app] { app.Scenes().LoadMenu(); });
    LogHelper::Debug("Loaded the word editor");
}

}  // namespace scrivora
