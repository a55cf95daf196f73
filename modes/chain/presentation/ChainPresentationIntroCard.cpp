// One starter's intro card with the word slip, grown and shrunk by timed scale steps.
#include "modes/chain/presentation/ChainPresentationIntroCard.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

ChainPresentationIntroCard& ChainPresentationIntroCard::Build(platform::SceneObject& parent, const std::string& name,
                                                              platform::Vector2 size,
                                                              const ChainPresentationServices& services) {
    auto& root = boxwidgets::Place(parent, name, {0, 0}, size);
    auto* card = root.Object().AddComponent<ChainPresentationIntroCard>();
    card->services_ = &services;
    const float w = size.x, h = size.y;
    card->FrameBG = boxwidgets::Panel(root.Object(), "Frame", {0, 0}, size, card->OtherFrame);
    // The inner panel leaves 8 units of frame at each side. With h = 300 it reaches from -87 to
    // 123, which leaves a deeper band of frame at the bottom, where the nick stands at -114.
    boxwidgets::Panel(root.Object(), "Inner", {0, h * 0.06f}, {w - 16, h * 0.7f}, {1, 1, 1, 1})->raycastTarget = false;
    card->CharPlacer = &boxwidgets::Place(root.Object(), "Character", {0, h * 0.08f}, {w * 0.6f, h * 0.5f}).Object();
    card->NickNameRichText = boxwidgets::Text(root.Object(), "Nick", {0, -h * 0.38f}, {w, h * 0.12f}, "", h * 0.08f);
    auto* slip = boxwidgets::Panel(root.Object(), "WordSlip", {0, -h * 0.18f}, {w * 0.9f, h * 0.16f}, {1, 1, 1, 1});
    card->WordSlip = &slip->Object();
    card->WordSlipBG = slip;
    card->WordText = boxwidgets::Text(slip->Object(), "Word", {0, 0}, {w * 0.9f, h * 0.16f}, "", h * 0.09f);
    // A child of the slip, so hiding the slip hides the author's name and icon with it.
    auto& audience = boxwidgets::Place(slip->Object(), "AudienceNick", {0, -h * 0.11f}, {w * 0.9f, h * 0.07f});
    card->AudienceNickWrapper = &audience.Object();
    card->AudienceNick = boxwidgets::Text(audience.Object(), "Name", {0, 0}, {w * 0.9f, h * 0.07f}, "", h * 0.05f);
    const float icon = h * 0.06f;
    card->AudienceIcon =
        boxwidgets::Panel(audience.Object(), "Icon", {-w * 0.45f + icon / 2, 0}, {icon, icon}, {1, 1, 1, 1});
    card->AudienceIcon->raycastTarget = false;
    card->AudienceIcon->Object().SetActive(false);
    return *card;
}

// Can be called again on the same card: texts, colours and audience parts are set anew, running
// steps are stopped and the card returns to normal size.
void ChainPresentationIntroCard::Configure(bool isSelf, const std::string& playerNick, const std::string& character,
                                           platform::Color wordBgColor, const ChainSummary::ChainStartInfo& start,
                                           bool hideWordslip) {
    nick_ = playerNick;
    Object().SetName("[" + character + "] " + playerNick);
    if (NickNameRichText) NickNameRichText->SetText(playerNick);
    if (WordText) WordText->SetText(start.ChainStartWord);
    if (WordSlipBG) WordSlipBG->color = wordBgColor;
    const bool audience = start.IsStreamerWord();
    // Switched in both directions, so a card that showed an audience word before drops the author
    // line for an ordinary one.
    if (AudienceNickWrapper) AudienceNickWrapper->SetActive(audience);
    // The platform's icon beside the author's name; without one its name is written out.
    const auto icon = audience ? services_->StreamingIcon(start.Service) : nullptr;
    if (AudienceIcon) {
        AudienceIcon->Object().SetActive(icon != nullptr);
        if (icon) AudienceIcon->SetSprite(icon);
    }
    // With an icon the name stands alone; without one a prefix names the service, as in "Twitch:
    // mia". Every service other than Twitch takes the YouTube prefix.
    if (audience && AudienceNick)
        AudienceNick->SetText(icon ? start.WordAuthorName
                                   : (start.Service == Platform::Twitch ? "Twitch: " : "YouTube: ") +
                                         start.WordAuthorName);
    // False does not bring a hidden slip back; ShowNoteAsync is what activates it.
    if (hideWordslip) HideWordslip();
    if (CharPlacer && !character.empty()) services_->PlaceCharacter(*CharPlacer, character, CharacterAnim::Idle);
    if (FrameBG) FrameBG->color = isSelf ? OwnFrame : OtherFrame;
    // Comes before the scale is reset, because a ScaleTo still running would write its own scale
    // over it on the next frame.
    StopAllSteps();
    big_ = false;
    platform::RectTransform::Of(Object()).SetLocalScale({1, 1, 1});
}

void ChainPresentationIntroCard::HideWordslip() {
    if (WordSlip) WordSlip->SetActive(false);
}

// Sets the scale before the first wait, so the card takes `from` at once. From 1 to 1.35 in 0.3 s,
// the scale at 0.15 s is 1.175. With zero seconds the loop is skipped, nothing is divided by zero
// and `to` applies directly.
platform::TimedStep ChainPresentationIntroCard::ScaleTo(float from, float to, double seconds) {
    auto& rect = platform::RectTransform::Of(Object());
    double t = 0;
    while (t < seconds) {
        const float a = static_cast<float>(std::min(1.0, t / seconds));
        const float s = from + (to - from) * a;
        rect.SetLocalScale({s, s, 1});
        co_await platform::NextFrame();
        t += GetRuntime().DeltaTime();
    }
    // The loop ends without drawing the last fraction, so the exact end scale is set here.
    rect.SetLocalScale({to, to, 1});
}

platform::TimedStep ChainPresentationIntroCard::ShrinkCardAsync(bool hideNote) {
    // Starts from the size that big_ records. A card that is not big scales from 1 to 1, which
    // shows no change but still takes the full 0.3 s, so a sequence awaiting it keeps its timing.
    co_await ScaleTo(big_ ? kBigScale : 1.0f, 1.0f, kGrowSeconds);
    // Done after the scaling, so the slip stays visible while the card shrinks.
    if (hideNote) HideWordslip();
    big_ = false;
}

platform::TimedStep ChainPresentationIntroCard::GrowCardAsync() {
    services_->Sound("Woosh", 0.2f);
    // The slip is taken off before the card grows, so that ShowNoteAsync can put it on the grown
    // card as a separate beat.
    HideWordslip();
    co_await ScaleTo(1.0f, kBigScale, kGrowSeconds);
    // Recorded only when growing has finished; until then IsBig is false.
    big_ = true;
}

platform::TimedStep ChainPresentationIntroCard::ShowNoteAsync() {
    services_->Sound("Slap", 0.3f);
    if (WordSlip) WordSlip->SetActive(true);
    // The slip is already visible here; the wait only holds back whoever awaits this step.
    co_await platform::WaitSeconds(kNoteSeconds);
}

// Starts the step without making the caller wait. Stopping the card's earlier steps first keeps
// two scalings from writing the scale in turn.
void ChainPresentationIntroCard::ShrinkCard(bool hideNote) {
    StopAllSteps();
    StartStep(ShrinkCardAsync(hideNote));
}

void ChainPresentationIntroCard::GrowCard() {
    StopAllSteps();
    StartStep(GrowCardAsync());
}

void ChainPresentationIntroCard::ShowNote() {
    StopAllSteps();
    StartStep(ShowNoteAsync());
}

// Puts the card at the resting size for big_, 1.35 or 1, so a scale left halfway does not survive
// a disable and enable.
void ChainPresentationIntroCard::OnEnabled() {
    const float s = big_ ? kBigScale : 1.0f;
    platform::RectTransform::Of(Object()).SetLocalScale({s, s, 1});
}

}  // namespace scrivora
