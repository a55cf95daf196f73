#pragma once
// A bot's eyes and hands on its client's screens: it finds shown widgets by object name in
// every loaded scene and the objects kept across loads, and acts on them through a scripted
// input that feeds the client's input each frame, as a player's mouse and keyboard would.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputSource.h"
#include "tools/bot/BotStrokes.h"

namespace scrivora::bot {

class BotScreen {
public:
    explicit BotScreen(platform::Runtime& runtime) : runtime_(runtime) {}

    // The first shown object of that name; null when none is shown.
    platform::SceneObject* FindShown(std::string_view name) const;
    // Shown and, when it is a control, interactable.
    platform::SceneObject* FindUsable(std::string_view name) const;
    // The text of a shown label or text input of that name; empty when none.
    std::string TextOf(std::string_view name) const;
    // The text of the "Message" label of the box or panel the widget sits in; empty: none.
    std::string MessageNear(const platform::SceneObject& widget) const;

    // Nothing left of the script: the last action has been played out.
    bool Idle() const { return script_.FramesLeft() == 0; }
    // Before each frame: hands the frame's scripted events to the client's input.
    void FeedFrame();

    void Click(const platform::SceneObject& widget);
    // What a click on the widget's centre would hit instead of it: the name of the topmost
    // object there that is neither the widget nor inside it; empty when the widget is on top.
    std::string CoveredBy(const platform::SceneObject& widget) const;
    // Focuses the input with a click and types `text`.
    void TypeInto(const platform::SceneObject& input, const std::string& text);
    // Focuses the input with a click, types `text` and submits it with a click on `submit`
    // (or Return when there is no such button).
    void TypeAndSubmit(const platform::SceneObject& input, const std::string& text,
                       const platform::SceneObject* submit);
    // Draws the strokes inside the widget's rect, one press-move-release each, each after
    // a click on its swatch and on the brush slider at its size (when the screen shows
    // them). Returns how many different colours the swatches picked had.
    std::size_t Draw(const platform::SceneObject& canvas, const std::vector<Stroke>& strokes);
    // Presses and releases a key, one frame each.
    void PressKey(platform::KeyCode key);
    // Waits `frames` frames before what is scripted next.
    void Pause(int frames);

private:
    platform::Runtime& runtime_;
    platform::ScriptedInputSource script_;
};

}  // namespace scrivora::bot
