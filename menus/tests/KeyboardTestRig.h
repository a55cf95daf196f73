#pragma once
// A keyboard configuration over a memory store and an input model fed frame by frame from
// a scripted source, on a stepped runtime (for the rebinding rows).
#include <initializer_list>
#include <memory>

#include "menus/keyboard/KeyboardConfiguration.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora::testing {

struct KeyboardRig {
    platform::MemoryKeyValueStore store;
    platform::Input input;
    platform::ScriptedInputSource script;
    std::unique_ptr<KeyboardConfiguration> config;

    KeyboardRig() { Remake(); }
    void Remake() {
        KeyboardConfigurationServices services;
        services.store = &store;
        services.input = &input;
        config = std::make_unique<KeyboardConfiguration>(services);
    }

    // One input frame: `press` go down, `release` go up, others stay as they were.
    void Keys(std::initializer_list<platform::KeyCode> press, std::initializer_list<platform::KeyCode> release = {}) {
        for (auto key : press) script.PressKey(key);
        for (auto key : release) script.ReleaseKey(key);
        script.NextFrame();
        input.Update(script);
    }
    void Wheel(float y) {
        script.Scroll({0, y}).NextFrame();
        input.Update(script);
    }
    void Quiet() {
        script.NextFrame();
        input.Update(script);
    }
};

}  // namespace scrivora::testing
