#pragma once
// The game's own clips in assets/audio (made by scripts/generate-sounds.py): interface
// sounds under ui/, a clip set as "<name>-1.wav", "<name>-2.wav", ...; music under
// music/. Clips are read once and shared. A missing or damaged file is logged and
// leaves that sound empty (it then plays nothing).
#include <map>
#include <memory>
#include <string>

#include "app/audio/AudioClipSet.h"

namespace scrivora {

class MenuSounds;
class MainMenuBGMConfig;
class SyncBGMConfig;
class BRMLBGMConfig;

class AudioAssets {
public:
    explicit AudioAssets(std::string folder) : folder_(std::move(folder)) {}

    // A clip by its path under the folder ("music/menu-loop.wav"); none when unreadable.
    std::shared_ptr<const platform::AudioClip> Clip(const std::string& relativePath);
    // Every "ui/<name>-<n>.wav" from n = 1 up to the first missing one; none when empty.
    AudioClipSetPtr Set(const std::string& name);

    void FillMenuSounds(MenuSounds& menu);
    void FillMusic(MainMenuBGMConfig& menu, SyncBGMConfig& sync, BRMLBGMConfig& brml);

private:
    std::string folder_;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> clips_;
};

}  // namespace scrivora
