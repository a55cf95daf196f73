#pragma once
// What the sketchbook scene asks of the client around it: texts, sounds, dialogs, the
// drawing spawner and the main menu. Empty members are stand-ins (no sound, the key as
// its text, no dialog). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/SmallExtensions.h"
#include "core/TextLookup.h"
#include "net/party/MatchEnums.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class DrawHelpers;
class IZoSaveUi;
class ZoIO;

namespace platform {
class KeyValueStore;
struct Sprite;
}  // namespace platform

struct SketchbookServices {
    // The client's preference store, which keeps the filters' states; the root fills it.
    platform::KeyValueStore* preferences = nullptr;
    const TextLookup* uiTexts = nullptr;
    // The localised smart text of `key` with one argument ("BRRound" with the round).
    RequiredHook<std::string(const std::string& key, const std::string& argument)> localiseSmart{"SketchbookServices",
                                                                                                 "localiseSmart"};
    RequiredHook<std::string(GameMode)> modeName{"SketchbookServices", "modeName"};
    // The head picture of a character by catalogue id (the phone viewer's player entries);
    // null: the entry has no picture.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite{
        "SketchbookServices", "headSprite"};
    TimeSinceTexts timeSince;
    RequiredHook<void()> clickSound{"SketchbookServices", "clickSound"};
    RequiredHook<void()> toggleSound{"SketchbookServices", "toggleSound"};
    RequiredHook<void()> backSound{"SketchbookServices", "backSound"};
    RequiredHook<void()> navigateLeftSound{"SketchbookServices", "navigateLeftSound"};
    RequiredHook<void()> navigateRightSound{"SketchbookServices", "navigateRightSound"};
    // Low-priority information box and yes/no box by UI key.
    RequiredHook<void(const std::string& key)> showInfo{"SketchbookServices", "showInfo"};
    RequiredHook<void(const std::string& key, std::function<void()> onYes)> showPrompt{"SketchbookServices",
                                                                                       "showPrompt"};
    // The text box: the prompt's key, the most characters, and what to do with the text.
    RequiredHook<void(const std::string& key, int maxLength, std::function<void(const std::string&)> onSubmit)> askText{
        "SketchbookServices", "askText"};
    // The save flow's dialogs (ZoIO::GenericSave) and the client's file layout the
    // exports go to; none of either: exports are not offered.
    IZoSaveUi* saveUi = nullptr;
    ZoIO* files = nullptr;
    // Spawns drawings into the viewers; none: lines are kept but not drawn.
    DrawHelpers* drawHelpers = nullptr;
    RequiredHook<void()> loadMenu{"SketchbookServices", "loadMenu"};
    RequiredHook<bool()> isMobile{"SketchbookServices", "isMobile"};

    std::string Text(const std::string& key) const { return UiTextOf(uiTexts, key); }
    bool Mobile() const { return isMobile && isMobile(); }
    static void Play(const std::function<void()>& sound) {
        if (sound) sound();
    }
};

}  // namespace scrivora
