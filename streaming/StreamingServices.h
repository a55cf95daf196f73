#pragma once
// The streaming platforms' icons and the colour of the chat line that announces the first
// correct audience guess, as the client's scene sets them. When the component is enabled
// it publishes its entries; the player heads, the chain cards, the chat and the ending
// read them through the static lookups.
//
// One component per client (per runtime): the lookups answer with what the current
// runtime's component published, so two clients in one process each read their own.
// Main thread of the client only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/sync/SyncEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SingletonComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

struct StreamingServiceInfo {
    std::string name;
    Platform service = Platform::None;
    std::shared_ptr<const platform::Sprite> icon;
};

class StreamingServices : public platform::SingletonComponent<StreamingServices> {
public:
    // Set with the scene.
    platform::Color _syncFirstGuesserColor = platform::Color::White();
    std::vector<StreamingServiceInfo> SpriteList;

    // Whether `platform` has an icon; `sprite` receives it (or none).
    static bool TryGetSprite(Platform platform, std::shared_ptr<const platform::Sprite>& sprite);
    static std::shared_ptr<const platform::Sprite> GetSpriteOrNull(Platform platform);
    // The background of the first correct audience guesser's chat line (white until a
    // component is enabled).
    static platform::Color SyncFirstGuesserColor();
    static std::map<Platform, std::shared_ptr<const platform::Sprite>> Sprites();

protected:
    void OnEnabled() override;

private:
    std::map<Platform, std::shared_ptr<const platform::Sprite>> published_;
    platform::Color publishedColor_ = platform::Color::White();
};

// The program's own emoji: private-use code points from U+F0001 upward.
class CustomizedEmoji : public platform::Component {
public:
    enum class CustomEmoji : std::int32_t { Test1 = 0, Test2 = 1, Test3 = 2, Test4 = 3 };

    static constexpr char32_t StartUnicode = 0xF0001;

    // The UTF-8 text of code point StartUnicode + the emoji's value.
    static std::string GetUnicodeFromEmojiType(CustomEmoji emoji);

    // The development button: appends a blank and the chosen emoji to the target input.
    platform::Handle<platform::InputField> Target;
    CustomEmoji Chosen = CustomEmoji::Test1;
    void AppendChosenToTarget();
};

}  // namespace scrivora
