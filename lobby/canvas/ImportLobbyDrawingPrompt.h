#pragma once
// The prompt that imports an old single-drawing file ("*.zo" in the image folder) into
// the local lobby canvas: one entry per file, built once when the prompt starts; a click
// selects an entry and enables the load button; load reads the file into the canvas
// (nothing is sent to the others); cancel forgets the selection. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ImportLobbyDrawingPrompt;
class LobbyDrawModule;
class ZoIO;

class DrawingImportEntry final : public platform::Component {
public:
    platform::Handle<platform::Label> TmpName;
    platform::Handle<platform::Image> Background;

    void Initialise(const std::filesystem::path& path, ImportLobbyDrawingPrompt* prompt);
    void Click();
    void PointerExit();
    void Deactivate();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    ImportLobbyDrawingPrompt* parent_ = nullptr;
};

class ImportLobbyDrawingPrompt final : public platform::Component {
public:
    LobbyDrawModule* myDM = nullptr;
    // Required: builds one entry object under the parent (its DrawingImportEntry
    // attached); no file can be chosen without it.
    RequiredHook<DrawingImportEntry*(platform::SceneObject& parent)> EntryTemplate{"ImportLobbyDrawingPrompt",
                                                                                   "EntryTemplate"};
    platform::Handle<platform::SceneObject> Parent;
    platform::Handle<platform::Button> ButtonConfirmLoad;
    platform::Handle<platform::Button> ButtonCancel;
    // Optional: only a screen that lists another folder than the image folder sets it.
    OptionalHook<std::vector<std::filesystem::path>()> ListFiles;
    // The client's file layout, whose image folder is listed without the hook above;
    // none: nothing is listed.
    ZoIO* Files = nullptr;
    // Required: the confirm and cancel buttons sound.
    RequiredHook<void(bool back)> PlayButtonSound{"ImportLobbyDrawingPrompt", "PlayButtonSound"};

    void SetCurrent(DrawingImportEntry* entry);
    void Ok();
    void Cancel();
    DrawingImportEntry* Current() const { return current_.Get(); }
    const std::vector<platform::Handle<DrawingImportEntry>>& Entries() const { return entries_; }

protected:
    void OnStarted() override;

private:
    platform::Handle<DrawingImportEntry> current_;
    std::vector<platform::Handle<DrawingImportEntry>> entries_;
    bool initialised_ = false;
};

}  // namespace scrivora
