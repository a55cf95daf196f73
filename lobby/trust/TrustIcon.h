#pragma once
// A trust rank shown as an icon with its number: ranks 1 to 5 as they are, 0 as 1 and
// everything from 6 up as 6. Until a rank arrives the icon may stay hidden; a fixed rank
// shows at once. TrustIconSliderValueGetter mirrors a notched slider's position in one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {

class TrustManager;

class TrustIcon final : public platform::Component {
public:
    explicit TrustIcon(TrustManager* trust = nullptr) : trust_(trust) {}

    // Per shown rank 1..6 (index rank - 1); each needs six entries.
    std::vector<std::shared_ptr<const platform::Sprite>> RankSprites;
    std::vector<platform::Color> NumColors;
    std::vector<platform::Vector2> NumPositions;
    platform::Handle<platform::Image> RankSprite;
    platform::Handle<platform::Label> RankNum;
    bool DisableWhileNoRank = true;
    bool SetStatic = false;
    std::uint8_t StaticRank = 1;

    static int ShownRank(int rank) { return rank <= 0 ? 1 : rank >= 6 ? 6 : rank; }
    void SetRank(std::uint8_t rank);
    void SetRankPlusOne(int rank) { SetRank(static_cast<std::uint8_t>(rank + 1)); }
    // Hides the icon, then shows the player's rank once the trust client has it.
    void Set(const std::string& playerId);
    void Hide();
    bool IsSet() const { return _isSet; }
    int Shown() const { return shown_; }

protected:
    void OnStarted() override;
    void OnDisabled() override { _isSet = false; }

private:
    TrustManager* trust_;
    bool _isSet = false;
    int shown_ = 0;
};

class TrustIconSliderValueGetter final : public platform::Component {
public:
    platform::Handle<SlottedSlider> Getter;
    platform::Handle<TrustIcon> Setter;

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
