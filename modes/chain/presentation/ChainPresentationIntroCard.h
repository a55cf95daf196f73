#pragma once
// One chain starter's card in the presentation's intro: the starter's character and
// nick, and the word slip with the start word (with the audience author's name and the
// platform's icon for an audience word). The current chain's card grows, and its slip is slapped on. Main thread only.
#include <string>

#include "modes/chain/presentation/ChainPresentationServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ChainPresentationIntroCard final : public platform::Component {
public:
    static constexpr double kGrowSeconds = 0.3;
    static constexpr double kNoteSeconds = 0.25;
    static constexpr float kBigScale = 1.35f;

    static ChainPresentationIntroCard& Build(platform::SceneObject& parent, const std::string& name,
                                             platform::Vector2 size, const ChainPresentationServices& services);

    platform::Handle<platform::SceneObject> CharPlacer, WordSlip, AudienceNickWrapper;
    platform::Handle<platform::Label> NickNameRichText, WordText, AudienceNick;
    platform::Handle<platform::Image> FrameBG, WordSlipBG, AudienceIcon;
    platform::Color OwnFrame{0.95f, 0.75f, 0.2f, 1}, OtherFrame{0.9f, 0.9f, 0.9f, 1};

    void Configure(bool isSelf, const std::string& playerNick, const std::string& character,
                   platform::Color wordBgColor, const ChainSummary::ChainStartInfo& chainStartWord, bool hideWordslip);
    void HideWordslip();
    void ShrinkCard(bool hideNote);
    void GrowCard();
    void ShowNote();
    platform::TimedStep ShrinkCardAsync(bool hideNote);
    platform::TimedStep GrowCardAsync();
    platform::TimedStep ShowNoteAsync();

    const std::string& Nick() const { return nick_; }
    bool WordSlipActive() const { return WordSlip && WordSlip->ActiveSelf(); }
    bool IsBig() const { return big_; }

protected:
    void OnEnabled() override;

private:
    platform::TimedStep ScaleTo(float from, float to, double seconds);

    const ChainPresentationServices* services_ = nullptr;
    std::string nick_;
    bool big_ = false;
};

}  // namespace scrivora
