/*
 * Builds a complete palette on a test canvas and lets a test drive it without a user. The rig
 * wires the scripted services into the palette, attaches the canvas, runs the optional hook and
 * then advances one frame. Preferences and files that the palette should find at start therefore
 * belong in the hook. Prompts are answered inside the call, and time moves only when a test or
 * ClickButton moves it.
 */
#pragma once
// A canvas with its palette built in code, palette files in a temporary app data folder,
// and scripted answers for the prompt and text-entry boxes.
#include <functional>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "canvas/palette/PaletteBuilder.h"
#include "drawing/tests/CanvasTestRig.h"
#include "core/ZoIO.h"
#include "testsupport/TempDir.h"

namespace scrivora::testing {

struct ScriptedPaletteServices final : PaletteServices {
    std::vector<std::string> prompts, entries;
    std::vector<PaletteSound> sounds;
    bool accept = true;
    std::string typedName = "Sea";
    double now = 100;

    void PlaySound(PaletteSound s) override { sounds.push_back(s); }
    void Prompt(const std::string& text, std::function<void()> onAccept) override {
        prompts.push_back(text);
        // A refusal is simply never calling back.
        if (accept) onAccept();
    }
    void TextEntry(const std::string& prompt, int, std::function<void(const std::string&)> onSubmit) override {
        entries.push_back(prompt);
        onSubmit(typedName);
    }
    std::string Localise(const std::string& key) override { return key == "UntitledPalette" ? "Untitled" : key; }
    double NowSeconds() const override { return now; }
    ZoIO* Files() const override { return files; }
    ZoIO* files = nullptr;
};

struct PaletteRig {
    testsupport::TempDir data;
    // Must follow `data`, whose path it takes when constructed.
    ZoIO files{data.Path()};
    CanvasRig c;
    ScriptedPaletteServices services;
    PaletteWidgets w;

    explicit PaletteRig(bool mobile = false, std::function<void(PaletteRig&)> beforeStart = {}) {
        GlobalVars::SetIsMobile(mobile);
        services.files = &files;
        auto* ui = platform::SceneObject::Create(c.rig.runtime, "UI");
        platform::RectTransform::Of(*ui).SetSizeDelta({1280, 720});
        w = BuildPalette(*ui, services);
        float next = 0.05f;
        // A repeatable sequence in place of chance: 0.18, 0.31 and so on up to 0.96, then back to
        // 0.05.
        w.manager->Random01 = [next]() mutable { return next = next > 0.9f ? 0.05f : next + 0.13f; };
        w.manager->Attach(*c.canvas);
        if (beforeStart) beforeStart(*this);
        c.rig.Frame();
    }
    // The mobile flag is global, so it is reset for the next test.
    ~PaletteRig() { GlobalVars::SetIsMobile(false); }

    PaletteButton& Button(std::size_t i) { return *w.manager->HostedButtons.at(i); }
    void ClickButton(std::size_t i) {
        services.now += 5;  // single clicks, far apart
        PaletteButtonControl(Button(i))->Press();
    }
    std::vector<PaletteFile*> SaveEntries() { return w.saveDialog->Files(); }
    std::vector<PaletteFile*> LoadEntries() { return w.loadDialog->Files(); }
};

}  // namespace scrivora::testing
