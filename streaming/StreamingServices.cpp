// Publishes the streaming platforms' icons and the correct-guess line colour for the scene.
#include "streaming/StreamingServices.h"

#include "platform/ui/UiUtf.h"

namespace scrivora {

// Copies the scene's colour and icons into the published members, which the static lookups read
// through the current instance; the custom emoji helpers below are independent of this. Later
// edits to the source fields show only after the next enable, which overwrites entries but removes
// none.
void StreamingServices::OnEnabled() {
    publishedColor_ = _syncFirstGuesserColor;
    // A later entry for the same platform wins.
    for (const StreamingServiceInfo& info : SpriteList) published_[info.service] = info.icon;
}

// An entry published with a null icon answers false, just like a missing one.
bool StreamingServices::TryGetSprite(Platform platform, std::shared_ptr<const platform::Sprite>& sprite) {
    sprite = GetSpriteOrNull(platform);
    return sprite != nullptr;
}

std::shared_ptr<const platform::Sprite> StreamingServices::GetSpriteOrNull(Platform platform) {
    const StreamingServices* own = Instance();
    if (own == nullptr) return nullptr;
    const auto found = own->published_.find(platform);
    return found == own->published_.end() ? nullptr : found->second;
}

platform::Color StreamingServices::SyncFirstGuesserColor() {
    const StreamingServices* own = Instance();
    return own ? own->publishedColor_ : platform::Color::White();
}

std::map<Platform, std::shared_ptr<const platform::Sprite>> StreamingServices::Sprites() {
    const StreamingServices* own = Instance();
    return own ? own->published_ : std::map<Platform, std::shared_ptr<const platform::Sprite>>{};
}

// Test3 has the value 2, so it becomes U+F0003, four bytes in UTF-8.
std::string CustomizedEmoji::GetUnicodeFromEmojiType(CustomEmoji emoji) {
    std::string text;
    platform::AppendUtf8(text, StartUnicode + static_cast<char32_t>(emoji));
    return text;
}

void CustomizedEmoji::AppendChosenToTarget() {
    // The blank is added even to an empty input; without a live target nothing happens.
    if (auto* input = Target.Get()) input->SetText(input->Text() + " " + GetUnicodeFromEmojiType(Chosen));
}

}  // namespace scrivora
