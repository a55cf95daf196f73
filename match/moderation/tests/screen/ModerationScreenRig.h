/*
 * Runs the moderation panel as a user would meet it: scripted pointer input goes through the event
 * system to elements on a backdrop, and the results are read from the widgets or a rendered image.
 * The constructor prepares the global flags, texts and screen before it builds the panel. Tests
 * then add elements and drive them with Hover, Click and Drag, which queue input and run frames
 * until it is used up. Sounds and the pause state are plain members reached through the manager's
 * hooks.
 */
#pragma once
// The moderation panel and a few moderated elements built in the software renderer, with
// scripted input and a stepped clock: a client with its match context and preference
// store, a backdrop canvas holding the elements, and the panel on its own canvas, which
// draws strokes with the client's drawing helpers as the composition root wires them.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/text/Localisation.h"
#include "app/text/LocalisationTextLookup.h"
#include "app/text/SmartFormatter.h"
#include "core/ClientServices.h"
#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/input/DrawInputDevices.h"
#include "match/MatchContext.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ConModText.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/ui/ScreenRig.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::moderation_test {

// Member order matters. The match context is built on the store, and the scene comes after the
// context, texts and input that its components use, so it is destroyed before them.
struct ModerationScreenRig {
    // Half of the 1280 x 720 reference size, so one screen pixel is two reference pixels. Element
    // positions are in reference pixels, pointer positions in screen pixels.
    static constexpr int kWidth = 640, kHeight = 360;

    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    std::unique_ptr<MatchContext> match = std::make_unique<MatchContext>(*store);
    std::unique_ptr<testsupport::BoundMatch> bindMatch = std::make_unique<testsupport::BoundMatch>(*match);
    // The language setting has its own store, which keeps its keys out of the preferences that
    // tests inspect and reopen.
    platform::MemoryKeyValueStore languageStore;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    std::unique_ptr<LocalisationTextLookup> uiTexts;
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::testing::UiTestScene scene;
    ScriptedDrawDevices drawDevices;
    testsupport::NoFrameSteps drawSteps;
    DrawingContext drawing{*store, drawDevices, drawSteps};
    platform::SceneObject* backdrop = nullptr;
    ModerationPanel panel;
    int clicks = 0, backs = 0;
    bool paused = false;

    // The order counts: the phone flag and screen size come before any canvas, the tables are
    // started before the localisation that reads them, and moderation is on before the panel is
    // built. The closing Run lets the layout settle before a test measures positions.
    explicit ModerationScreenRig(bool mobile = false) {
        GlobalVars::SetIsMobile(mobile);
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        uiTexts = std::make_unique<LocalisationTextLookup>(*loc);
        match->Safety().ModerateContent.SetValue(true);
        backdrop = &testsupport::MakeRigScreen(scene.runtime, "Screen", {0.96f, 0.93f, 0.86f, 1}, input, script);
        BuildPanel();
        Run();
    }
    // Puts the global flag back for later tests, which may run in the same process.
    ~ModerationScreenRig() { GlobalVars::SetIsMobile(false); }

    // The hooks capture this. That holds because the rig can be neither copied, owing to its
    // unique_ptr members, nor moved, owing to its declared destructor.
    void BuildPanel() {
        ModerationHooks hooks;
        hooks.clickSound = [this] { ++clicks; };
        hooks.backSound = [this] { ++backs; };
        hooks.paused = [this] { return paused; };
        hooks.hideShowPanelText = [this](const std::string& key) {
            const SmartArgs args{{"key", key}};
            return SmartFormatter::Format(loc->GetFromTable("Smart", "Smart.HideShowPanel"), args).text;
        };
        // Turns the scene's seconds, a double, into a steady clock time. The explicit cast is
        // needed because a floating duration does not convert implicitly to whole ticks. A frame
        // of 0.35 s moves the manager's time by about 350 ms.
        hooks.now = [clock = scene.clock] {
            return std::chrono::steady_clock::time_point(
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(clock->NowSeconds())));
        };
        hooks.spawnLines = [this](std::vector<LineInformation>& lines, platform::SceneObject& area) {
            return drawing.Helpers().SpawnDrawElements(nullptr, lines, area, 1, false, false, true);
        };
        ModerationPanelOptions options;
        options.uiTexts = uiTexts.get();
        panel = BuildModerationPanel(scene.runtime, *match, std::move(hooks), options);
    }

    // A moderated label on the screen, at `centre` in reference pixels from the middle.
    struct Text {
        platform::Label* label;
        ConModText* element;
        platform::SceneObject* object;
    };
    Text AddText(const std::string& name, platform::Vector2 centre) {
        auto& rt = scene.Make(name, backdrop, {220, 60});
        rt.SetAnchoredPosition(centre);
        rt.Object().AddComponent<platform::Image>()->color = {1, 1, 1, 1};
        auto& labelRect = scene.Make(name + ".Label", rt, {220, 60});
        auto* label = labelRect.Object().AddComponent<platform::Label>();
        label->EditSettings().fontSize = 30;
        label->EditSettings().horizontal = platform::HorizontalAlignment::Center;
        label->EditSettings().vertical = platform::VerticalAlignment::Middle;
        label->color = {0.1f, 0.1f, 0.12f, 1};
        // The label ignores the pointer, so a hover or click hits the image on the parent object,
        // which also carries the event trigger.
        label->raycastTarget = false;
        auto* element = rt.Object().AddComponent<ConModText>(*match);
        element->TargetText = label;
        // Connects the pointer events to the element. Without this, Hover and Click would move the
        // pointer but not reach the moderation code.
        BindModerationEvents(*element, *rt.Object().AddComponent<platform::EventTrigger>());
        return {label, element, &rt.Object()};
    }

    struct Drawing {
        ConModDrawing* element;
        platform::SceneObject* object;
        platform::SceneObject* lines;
    };
    Drawing AddDrawing(const std::string& name, platform::Vector2 centre) {
        auto& rt = scene.Make(name, backdrop, {200, 120});
        rt.SetAnchoredPosition(centre);
        rt.Object().AddComponent<platform::Image>()->color = {0.85f, 0.85f, 0.85f, 1};
        auto* lines = &scene.Make(name + ".Lines", rt, {200, 120}).Object();
        auto* sign = scene.Make(name + ".Sign", rt, {60, 60}).Object().AddComponent<platform::Image>();
        sign->color = {0.9f, 0.55f, 0.1f, 1};
        // The sign sits in the middle, exactly where CentreOf points, so it must let the pointer
        // through to the drawing.
        sign->raycastTarget = false;
        auto* element = rt.Object().AddComponent<ConModDrawing>(*match);
        element->LineContainer = lines;
        element->WarningSign = sign;
        BindModerationEvents(*element, *rt.Object().AddComponent<platform::EventTrigger>());
        return {element, &rt.Object(), lines};
    }

    // Plays the queued input to its end, then runs the extra frames so that layout and delayed
    // work can finish. Two queued frames with the default give five frames in total.
    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    static platform::Vector2 CentreOf(const platform::SceneObject& object) {
        // The const_cast is there because the lookup takes a mutable object; only the corners are
        // read. Corners 0 and 2 are opposite, so (0, 0) and (100, 40) give the centre (50, 20).
        const auto c = platform::RectTransform::Of(const_cast<platform::SceneObject&>(object)).WorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Hover(const platform::SceneObject& object) {
        script.MoveMouse(CentreOf(object)).NextFrame();
        // One settling frame instead of three keeps the clock from advancing far, which matters to
        // tests that hover again within the 300 ms window.
        Run(1);
    }
    void Click(const platform::SceneObject& object) {
        script.Click(CentreOf(object));
        Run();
    }
    // The distance is in screen pixels and starts at the object's centre. Fewer steps mean a
    // larger jump per frame, which the edge limit test relies on.
    void Drag(const platform::SceneObject& object, platform::Vector2 by, int steps = 6) {
        const platform::Vector2 from = CentreOf(object);
        script.Drag(from, {from.x + by.x, from.y + by.y}, steps);
        Run();
    }
    // The canvas reference is tested first, so a panel without a canvas counts as not shown.
    bool PanelShown() const { return panel.manager->Canvas && panel.manager->Canvas->ActiveInHierarchy(); }
    platform::RectTransform& PanelRect() const { return *panel.manager->Panel.Get(); }

    // Uses the same size that the constructor gave the screen settings, so the image matches the
    // layout under test.
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
};

inline void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("match/moderation/tests/data", actual, name);
}

}  // namespace scrivora::moderation_test
