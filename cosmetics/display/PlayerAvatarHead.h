#pragma once
// The small portrait of a player's character: the head sprite in a coloured and a greyscale
// image (greyscale = waiting or done), the nickname and an optional streaming-service icon,
// cross-fading between the two looks. A variant shows the nickname as a tooltip while the
// pointer hovers over the head (desktop only). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "catalogue/CharacterDictionary.h"
#include "net/sync/SyncEnums.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// What heads need of the client. The streaming-service icons come from the streaming
// subsystem (client/StreamingIcons); without them the icon stays hidden.
struct HeadServices {
    const CharacterDictionary* characters = nullptr;
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& assetPath)> loadSprite{"HeadServices",
                                                                                                   "loadSprite"};
    RequiredHook<std::shared_ptr<const platform::Sprite>(Platform)> streamingIcon{"HeadServices", "streamingIcon"};
};

class PlayerAvatarHead : public platform::Component {
public:
    enum class HeadState { Colored = 0, Gray = 1 };

    struct HeadConfig {
        const CharacterObject* Avatar = nullptr;
        std::string Nick;
        Platform StreamerService = Platform::None;
        std::shared_ptr<const platform::Sprite> OverrideHeadSprite;  // wins over Avatar
        std::string ToString() const;
        // The stand-in of a missing player in chain headers (no catalogue entry).
        static HeadConfig GetGU355(const HeadServices& services);
    };

    const HeadServices* Services = nullptr;
    platform::Image* HeadColored = nullptr;
    platform::Image* HeadGreyscale = nullptr;
    platform::Label* Nick = nullptr;
    bool CanBeStreamer = false;
    platform::Image* _streamingServiceImg = nullptr;
    float FadeTime = 0.2f;
    float ScaleFactorSmall = 0.8f;
    bool Flipped = false;
    platform::RectTransform* HeadColTransform = nullptr;
    platform::RectTransform* HeadGrayTransform = nullptr;
    HeadState State = HeadState::Colored;
    bool IsFading = false;

    platform::Vector3 OriginVector() const;
    platform::Vector3 ScaleVector() const;

    void Init(const HeadConfig& config, HeadState state, bool isSelf = false);
    void Init(const CharacterObject* character, const std::string& nick, HeadState state, bool isSelf = false,
              Platform streamingService = Platform::None);
    void Init(std::shared_ptr<const platform::Sprite> characterHead, const std::string& nick, HeadState state,
              bool isSelf = false, Platform streamingService = Platform::None);
    void SetHeads(HeadState target);
    void TransitionTo(HeadState target);

private:
    void TakeTransforms();
};

class PlayerAvatarHead_NameOnHover_ReadyState : public PlayerAvatarHead,
                                                public platform::IPointerEnterHandler,
                                                public platform::IPointerExitHandler {
public:
    platform::CanvasGroup* NickTooltip = nullptr;
    float TooltipFadeTime = 0.05f;

    void ResetAvatarState();
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;

protected:
    void OnEnabled() override;

private:
    platform::StepHandle tooltipFade_;
};

}  // namespace scrivora
