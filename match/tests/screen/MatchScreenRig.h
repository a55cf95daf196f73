#pragma once
// The match screens built in code in the software renderer: a camera, an event system on
// scripted input, a 1280x720 reference canvas shown at 640x360 (or at full HD, 1920x1080,
// when asked, with the real fonts' layout), the English texts, and
// screen services that record the sounds, music cues and greenlit texts. Objects are found
// by name anywhere below the root, as the bots find them. SCRIVORA_UPDATE_SCREENSHOTS=1
// rewrites the references.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/SmartFormatter.h"
#include "core/ClientServices.h"
#include "match/MatchContext.h"
#include "match/prompts/PromptServices.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::match_test {

// The window the rig's screens are shown in, in pixels.
struct RigScreenSize {
    int width, height;
};
inline constexpr RigScreenSize kRigSmallScreen{640, 360}, kRigFullHd{1920, 1080};

// Settings of the rig's own: a persisted setting one test changes, such as the shared brush
// size, does not carry into the next test's shots. The match context and the screens'
// settings are made over this store.
struct RigOwnSettings {
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    RigOwnSettings() = default;
    RigOwnSettings(const RigOwnSettings&) = delete;
    RigOwnSettings& operator=(const RigOwnSettings&) = delete;
};

struct MatchScreenRig {
    static constexpr int kWidth = kRigSmallScreen.width, kHeight = kRigSmallScreen.height;

    RigOwnSettings settings;
    // The client's match framework state the screens are built with (moderation off).
    MatchContext match{*settings.store};
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::MemoryKeyValueStore languageStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    std::unique_ptr<LocalisationTextLookup> uiTexts;
    platform::testing::UiTestScene scene;
    MatchScreenServices services;
    platform::SceneObject* root = nullptr;
    std::vector<std::string> sounds;  // "clip@volume"
    std::vector<std::string> songs;
    std::vector<std::string> greenlit;
    int clicks = 0;
    RigScreenSize size;
    // Full-HD shots show text as the game's window lays it out.
    std::optional<testsupport::RealFontLayout> realFonts;

    explicit MatchScreenRig(RigScreenSize screen = kRigSmallScreen) : size(screen) {
        if (size.width != kWidth) realFonts.emplace();
        platform::ScreenSettings::Main().SetSizePixels(
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        uiTexts = std::make_unique<LocalisationTextLookup>(*loc);
        services.uiTexts = uiTexts.get();
        services.match = &match;
        services.localiseSmart = testsupport::SmartTexts(*loc);
        services.buttonClick = [this] { ++clicks; };
        services.playOneShot = [this](const std::string& clip, float volume, float) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        services.playSong = [this](const std::string& cue, const SyncedTimerState&) { songs.push_back(cue); };
        services.stopMusic = [this] { songs.push_back("stop"); };
        services.greenLight = [this](const std::string& text) { greenlit.push_back(text); };

        root = &testsupport::MakeRigScreen(scene.runtime, "MatchScreen", {0.90f, 0.88f, 0.84f, 1}, input, script);
    }

    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    // Runs game time forward in frames of `step` seconds.
    void RunSeconds(double seconds, double step = 1.0 / 60.0) {
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5); i < n; ++i) scene.Frame(step);
    }

    static platform::SceneObject* FindDeep(platform::SceneObject& from, const std::string& name) {
        if (from.Name() == name) return &from;
        for (platform::SceneObject* child : from.Children())
            if (platform::SceneObject* found = FindDeep(*child, name)) return found;
        return nullptr;
    }
    platform::SceneObject& Named(const std::string& name) {
        platform::SceneObject* found = FindDeep(*root, name);
        if (found == nullptr) throw std::runtime_error("no object named " + name);
        return *found;
    }
    void Click(const std::string& name) {
        platform::UiDriver::Click(script, platform::RectTransform::Of(Named(name)));
        Run();
    }
    void Type(const std::string& text) {
        script.Type(text).NextFrame();
        Run(1);
    }
    void PressEnter() {
        script.PressKey(platform::KeyCode::Return).NextFrame().ReleaseKey(platform::KeyCode::Return).NextFrame();
        Run(1);
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(size.width, size.height); }
    // Screen pixels per reference unit (the canvas is 1280 units wide).
    float PixelsPerUnit() const { return static_cast<float>(size.width) / 1280.0f; }
};

inline void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("match/tests/data", actual, name);
}

}  // namespace scrivora::match_test
