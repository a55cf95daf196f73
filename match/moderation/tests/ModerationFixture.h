/*
 * Sets up moderation element tests that run without input or rendering. The fixture takes its
 * match context from its base scope, adds a scene runtime, and hands the manager a clock that
 * reads the `now` member, so a test moves time by assigning to it. The builders attach elements to
 * plain scene objects and return the parts a test inspects. Strokes supplies line data for
 * drawings.
 */
#pragma once
// A client with a bound match context and preference store, a scene runtime on a stepped
// clock, and the client's moderation manager (without a panel), for the element tests.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/ClientServices.h"
#include "core/GlobalVars.h"
#include "match/MatchContext.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ConModText.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/tests/MatchClientScope.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::moderation_test {

// Bases are built before members and destroyed after them, so the match context outlives the scene
// whose components were given a reference to it.
struct ModerationFixture : ::testing::Test, match_test::MatchClientScope {
    platform::testing::UiTestScene scene;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    ContentModerationManager* manager = nullptr;

    // The mobile flag is global, so a test that started with the phone rules would otherwise leave
    // them on for the next test in the process.
    ~ModerationFixture() override { GlobalVars::SetIsMobile(false); }

    // Moderation on (texts and drawings) and a manager; `mobile` forces the phone rules.
    void StartManager(bool mobile = false, ModerationHooks hooks = {}) {
        GlobalVars::SetIsMobile(mobile);
        match.Safety().ModerateContent.SetValue(true);
        // A clock passed in by the caller wins. The default captures this and reads the member on
        // each call, so changing `now` after the start still takes effect.
        if (!hooks.now) hooks.now = [this] { return now; };
        manager = platform::SceneObject::Create(scene.runtime, "ContentModeration")
                      ->AddComponent<ContentModerationManager>(match, std::move(hooks));
    }

    struct TextView {
        platform::Label* label;
        ConModText* element;
    };
    TextView MakeText(const std::string& name) {
        auto& rt = scene.Make(name, nullptr, {100, 20});
        auto* label = rt.Object().AddComponent<platform::Label>();
        auto* element = rt.Object().AddComponent<ConModText>(match);
        element->TargetText = label;
        return {label, element};
    }

    struct DrawingView {
        platform::SceneObject* lines;
        platform::Image* sign;
        ConModDrawing* element;
        platform::SceneObject* reblock;
    };
    // The lines container, sign and reblock object are children of the drawing's own object, and
    // the element is wired by hand.
    DrawingView MakeDrawing(const std::string& name, bool enableReblock = false) {
        auto& rt = scene.Make(name, nullptr, {100, 60});
        auto* lines = &scene.Make(name + ".Lines", rt, {100, 60}).Object();
        auto* sign = scene.Make(name + ".Sign", rt, {20, 20}).Object().AddComponent<platform::Image>();
        auto* reblock = &scene.Make(name + ".Reblock", rt, {20, 20}).Object();
        auto* element = rt.Object().AddComponent<ConModDrawing>(match);
        element->LineContainer = lines;
        element->WarningSign = sign;
        element->ReblockListener = reblock;
        element->EnableReblock = enableReblock;
        return {lines, sign, element, reblock};
    }
};

// Makes strokes with idents 0 to count - 1 whose second points differ: index 0 ends at y 0.20 and
// index 11 at y 0.31. The count must not be negative, since the cast to size_t would turn it into
// a huge size.
inline std::vector<LineInformation> Strokes(int count) {
    std::vector<LineInformation> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines[static_cast<std::size_t>(i)].Ident = i;
        lines[static_cast<std::size_t>(i)].Points = {{0.1f, 0.1f}, {0.5f, 0.2f + 0.01f * static_cast<float>(i)}};
    }
    return lines;
}

}  // namespace scrivora::moderation_test
