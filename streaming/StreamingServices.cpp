// Publishes the streaming platforms' icons and the correct-guess line colour for the scene.
#include "streaming/StreamingServices.h"

#include <mutex>

#include "platform/ui/UiUtf.h"

namespace scrivora {

namespace {

struct Published {
    std::mutex mutex;
    std::map<Platform, std::shared_ptr<const platform::Sprite>> sprites;
    platform::Color firstGuesserColor = platform::Color::White();
};

Published& Shared() {
    static Published published;
    return published;
}

}  // namespace

void StreamingServices::OnEnabled() {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.firstGuesserColor = _syncFirstGuesserColor;
    // A later entry for the same platform wins.
    for (const StreamingServiceInfo& info : SpriteList) shared.sprites[info.service] = info.icon;
}

bool StreamingServices::TryGetSprite(Platform platform, std::shared_ptr<const platform::Sprite>& sprite) {
    sprite = GetSpriteOrNull(platform);
    return sprite != nullptr;
}

std::shared_ptr<const platform::Sprite> StreamingServices::GetSpriteOrNull(Platform platform) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    const auto found = shared.sprites.find(platform);
    return found == shared.sprites.end() ? nullptr : found->second;
}

platform::Color StreamingServices::SyncFirstGuesserColor() {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.firstGuesserColor;
}

std::map<Platform, std::shared_ptr<const platform::Sprite>> StreamingServices::Sprites() {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.sprites;
}

void StreamingServices::Reset() {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.sprites.clear();
    shared.firstGuesserColor = platform::Color::White();
}

std::string CustomizedEmoji::GetUnicodeFromEmojiType(CustomEmoji emoji) {
    std::string text;
    platform::AppendUtf8(text, StartUnicode + static_cast<char32_t>(emoji));
    return text;
}

void CustomizedEmoji::AppendChosenToTarget() {
    if (auto* input = Target.Get()) input->SetText(input->Text() + " " + GetUnicodeFromEmojiType(Chosen));
}

}  // namespace scrivora
