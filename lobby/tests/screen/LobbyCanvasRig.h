#pragma once
// The lobby screen rig with this client's real lobby canvas panel, for the canvas's screen
// tests: the panel's drawing context reads the rig's scripted pointer.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/context/DrawingContext.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "lobby/tests/screen/LobbyScreenRig.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::lobby_test {

// A lobby screen of three players with this client's canvas panel (its texts, sounds and
// import files the test's), the client's hover feed for the eraser and fill, opened
// unless asked not to.
struct LobbyCanvasRig {
    explicit LobbyCanvasRig(bool phone = false, bool open = true, const std::vector<LineInformation>& cached = {})
        : rig(3, phone, "p0", "p0", [this, phone, &cached](LobbyScreenDependencies& d) {
              devices.emplace(*d.input);
              drawing.emplace(drawingPreferences, *devices, steps);
              for (const LineInformation& line : cached) drawing->LobbyCache().AddLine(line);
              link = std::make_unique<LobbyCanvasLink>(*drawing, d.party);
              panel = std::make_unique<LobbyCanvasPanel>(*drawing, *link, d.party, d.context.shortcuts);
              panel->isMobile = phone;
              panel->uiTexts = d.uiTexts;
              panel->buttonSound = [this](bool back) { sounds.push_back(back); };
              panel->importFiles = [this] { return files; };
              d.canvas = link.get();
              d.buildCanvas = [this](platform::SceneObject& p, ILobbyCanvasView& view) { panel->Build(p, view); };
          }) {
        DrawingSortingLayers::RegisterAll();
        rig.screen->Object().AddComponent<ElementHoverDriver>(*drawing);
        rig.Show();
        if (open) rig.Click(rig.screen->CanvasButton->Object());
    }
    platform::SceneObject& Named(const std::string& name) {
        platform::SceneObject* found = platform::UiDriver::FindByName(rig.screen->Object(), name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    platform::Vector2 PointIn(const std::string& name, platform::Vector2 normalized) {
        return platform::UiDriver::ScreenPointAt(platform::RectTransform::Of(Named(name)), normalized);
    }
    // A point of the drawing area, (0, 0) its bottom-left and (1, 1) its top-right corner.
    platform::Vector2 OnArea(float u, float v) {
        return platform::UiDriver::ScreenPointAt(*panel->DrawingArea(), {u, v});
    }
    void ClickAt(platform::Vector2 at) {
        rig.script.MoveMouse(at).NextFrame().PressMouse().NextFrame().ReleaseMouse().NextFrame();
        rig.Run();
    }
    void HoverAndClick(platform::Vector2 at) {
        rig.script.MoveMouse(at).NextFrame();
        rig.Run(4);
        ClickAt(at);
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) rig.scene.Frame(0.05);
    }
    LobbyDrawModule& Canvas() { return *panel->Canvas(); }

    std::optional<PlatformInputDevices> devices;
    testsupport::NoFrameSteps steps;
    platform::MemoryKeyValueStore drawingPreferences;
    std::optional<DrawingContext> drawing;
    std::unique_ptr<LobbyCanvasLink> link;
    std::unique_ptr<LobbyCanvasPanel> panel;
    std::vector<std::filesystem::path> files;
    std::vector<bool> sounds;
    LobbyScreenRig rig;
};

}  // namespace scrivora::lobby_test
