// Loads the game's own clips and clip sets from assets/audio and fills the menu sounds and the
// music configurations with them.
#include "app/audio/AudioAssets.h"

#include <filesystem>

#include "app/audio/BRMLBGMConfig.h"
#include "app/audio/MainMenuBGMConfig.h"
#include "app/audio/MenuSounds.h"
#include "app/audio/SyncBGMConfig.h"
#include "core/log/LogHelper.h"

namespace scrivora {

namespace {
constexpr int kMaxVariations = 16;  // bounds the search for a set's files
}

// Loads a clip once per path and shares it afterwards. The path string itself is the cache key, so
// two spellings of one file load twice.
std::shared_ptr<const platform::AudioClip> AudioAssets::Clip(const std::string& relativePath) {
    if (auto it = clips_.find(relativePath); it != clips_.end()) return it->second;
    std::string error;
    std::shared_ptr<const platform::AudioClip> clip =
        platform::AudioClip::FromFile((std::filesystem::path(folder_) / relativePath).string(), &error);
    if (!clip) LogHelper::Error("[Audio] cannot load " + relativePath + ": " + error);
    // A failed load is stored too, as null: later requests for the path return null at once,
    // without another read or a second error line.
    clips_[relativePath] = clip;
    return clip;
}

// Collects numbered variations from 1 up to the first gap: with toggle-1, toggle-2 and toggle-4 on
// disk, the set holds two clips and toggle-4 is never looked at. A file that exists but fails to
// load is skipped and the search goes on.
AudioClipSetPtr AudioAssets::Set(const std::string& name) {
    auto set = std::make_shared<AudioClipSet>();
    for (int i = 1; i <= kMaxVariations; ++i) {
        const std::string path = "ui/" + name + "-" + std::to_string(i) + ".wav";
        if (!std::filesystem::exists(std::filesystem::path(folder_) / path)) break;
        if (auto clip = Clip(path)) set->clips.push_back(std::move(clip));
    }
    // Callers get null rather than an empty set, so a set that is returned holds at least one
    // clip.
    if (set->clips.empty()) {
        LogHelper::Error("[Audio] no clips for the sound set " + name);
        return nullptr;
    }
    return set;
}

void AudioAssets::FillMenuSounds(MenuSounds& m) {
    m.CopyLobbyCode = Set("copy-lobby-code");
    m.Toggle = Set("toggle");
    m.ChatReceive = Set("chat-receive");
    m.ChatSend = Set("chat-send");
    m.ButtonClick = Set("button-click");
    m.MouseOverTin = Set("mouseover-tin");
    m.MouseOverCharSkin = Set("mouseover-char-skin");
    m.ButtonBack = Set("button-back");
    m.TabSwitch = Set("tab-switch");
    m.SliderLinear = Set("slider-linear");
    m.ClickClack = Clip("ui/click-clack.wav");
    m.Left = Clip("ui/navigate-left.wav");
    m.Right = Clip("ui/navigate-right.wav");
    m.MenuSlideIn = Clip("ui/menu-slide-in.wav");
    m.MenuSlideOut = Clip("ui/menu-slide-out.wav");
}

// List positions are fixed here, because a clip that fails to load stays in its place as null
// instead of being dropped as in Set. If menu-intro.wav fails, menu-loop.wav is still at index 1.
void AudioAssets::FillMusic(MainMenuBGMConfig& menu, SyncBGMConfig& sync, BRMLBGMConfig& brml) {
    menu.Clips = {Clip("music/menu-intro.wav"), Clip("music/menu-loop.wav")};
    menu.LegacyClips = {Clip("music/menu-classic-loop.wav")};
    sync.Clips = {Clip("music/phase-layer-0.wav"), Clip("music/phase-layer-1.wav"), Clip("music/phase-layer-2.wav")};
    sync.LegacyClips = {Clip("music/classic-intro.wav"), Clip("music/classic-middle-a.wav"),
                        Clip("music/classic-middle-b.wav"), Clip("music/classic-ending.wav")};
    brml.Clips = {Clip("music/br-intro.wav"), Clip("music/br-loop.wav"), Clip("music/br-epic-intro.wav"),
                  Clip("music/br-epic-loop.wav")};
}

}  // namespace scrivora
