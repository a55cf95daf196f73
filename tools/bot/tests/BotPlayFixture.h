#pragma once
// A mode's play on a small screen of named widgets, driven through the client's own
// input: buttons that record their presses, text inputs, a canvas that records the
// pointer, and one look of the play followed by the frames its action takes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/tests/UiFixture.h"
#include "tools/bot/BotModePlay.h"

namespace scrivora::bot::testing {

// A drawing surface that records where the pointer went while pressed and how many
// strokes it took.
class TraceCanvas final : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IDragHandler {
public:
    void OnPointerDown(platform::PointerEventData& e) override {
        points.push_back(e.position);
        ++strokes;
    }
    void OnDrag(platform::PointerEventData& e) override { points.push_back(e.position); }
    std::vector<platform::Vector2> points;
    int strokes = 0;
};

template <class Play>
class BotPlayFixture : public platform::testing::UiFixture {
protected:
    // `seed` seeds the play's random; `frameGuard` bounds the frames one action may take.
    explicit BotPlayFixture(unsigned seed, int frameGuard = 2000) : random(seed), frameGuard_(frameGuard) {
        // The bot feeds the client's main input, as the game's window does.
        events->SetInput(nullptr);
        events->SetInputSource(nullptr);
    }
    // A button whose presses are recorded by name in `presses`.
    platform::Button& ButtonAt(const std::string& name, platform::Rect r) {
        platform::RectTransform& rt = MakeAt(name, *canvas, r);
        auto* button = rt.Object().AddComponent<platform::Button>();
        button->onClick.Subscribe([this, name] { presses.push_back(name); });
        return *button;
    }
    platform::InputField& InputAt(const std::string& name, platform::Rect r) {
        platform::RectTransform& rt = MakeAt(name, *canvas, r);
        auto* field = rt.Object().AddComponent<platform::InputField>();
        platform::RectTransform& text = MakeAt("Text", rt, {0, 0, r.width, r.height}, false);
        field->textComponent = platform::Handle<platform::Label>(text.Object().AddComponent<platform::Label>());
        return *field;
    }
    // One look at the screen at `now`, then the frames its action takes.
    std::string Step(double now) {
        BotPlayContext context{screen, random, log, options, strokes, now};
        const std::string phase = play.Step(context);
        for (int guard = 0; guard < frameGuard_ && !screen.Idle(); ++guard) {
            screen.FeedFrame();
            scene.Frame();
        }
        screen.FeedFrame();
        scene.Frame();
        return phase;
    }

    BotOptions options;
    BotScreen screen{scene.runtime};
    std::mt19937 random;
    BotLog log{"", "test"};
    std::vector<Stroke> strokes;
    Play play;
    std::vector<std::string> presses;

private:
    int frameGuard_;
};

}  // namespace scrivora::bot::testing
