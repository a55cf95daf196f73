// One displayed chat line with its own show and fade.
#include "match/chatui/ChatLine.h"

#include <algorithm>

#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Holds one text element and moves its alpha through show, wait and fade. Player text passes
// through ShownNick and SanitizeChat before it is wrapped in tags, and ends in SetText, which
// keeps text_ and the label in step. SetVisible decides between an instant change and ShowAndFade,
// which runs FadeStep as a timed step. spawnTime_ and isFading_ steer that choice, so each path
// that stops the step outright also clears isFading_. ChatLineWithHead adds the sender's head and
// colours on top of the same text and fade.
std::string ChatLine::ShownNick(const std::string& nick) {
    const std::string plain = TalvenStringExt::SanitizeNick(nick);
    return plain.empty() ? "<?>" : plain;
}

double ChatLine::Now() const { return GetRuntime().UnscaledTime(); }

void ChatLine::MarkSpawned() { spawnTime_ = Now(); }

float ChatLine::Alpha() const {
    const platform::CanvasGroup* group = CanvasGroup.Get();
    return group != nullptr ? group->alpha : 1.0f;
}

const std::string& ChatLine::Text() const { return text_; }

void ChatLine::SetText(const std::string& text) {
    text_ = text;
    if (platform::Label* label = TextObject.Get()) {
        label->SetText(text_);
        label->ForceMeshUpdate();
    }
}

void ChatLine::SetAlpha(float alpha) {
    if (platform::CanvasGroup* group = CanvasGroup.Get()) group->alpha = alpha;
}

std::string ChatLine::AddLobbyText(const std::string& nick, const std::string& text) {
    std::string piece = "<b>" + ShownNick(nick) + "</b>: " + TalvenStringExt::SanitizeChat(text) + "\n";
    AddRawText(piece);
    return piece;
}

void ChatLine::AddRawText(const std::string& piece) {
    ++lines_;
    text_ += piece;
    TrimTextIfExcessive();
    SetText(text_);
}

// Counts pieces, not characters, and runs before the label is updated. If the split of 201
// one-line pieces yields 202 parts, counting the empty one after the last break, 152 remain and
// lines_ becomes 152, so the next trim comes 49 pieces later.
void ChatLine::TrimTextIfExcessive() {
    if (lines_ < kTrimAt) return;
    std::vector<std::string> parts = TalvenStringExt::SplitOnLinebreak(text_);
    // SetText can replace the text without touching lines_, so there may be fewer parts than
    // kTrimDrop. The cap keeps the erase range inside the vector.
    const std::size_t drop = std::min<std::size_t>(kTrimDrop, parts.size());
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(drop));
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += "\n";
        joined += parts[i];
    }
    text_ = std::move(joined);
    lines_ = static_cast<int>(parts.size());
}

std::string ChatLine::GetUsersHiddenText(const std::string& nick, const std::string& text) {
    return "<i>" + ShownNick(nick) + ": " + TalvenStringExt::SanitizeChat(text) + "</i>";
}

void ChatLine::ShowSystemMessage(const chat::SystemLogEntry& message, bool append) {
    MarkSpawned();
    // System lines are the client's own texts (their nick arguments arrive display-safe).
    const std::string shown = "<b>" + StringExtensions::Colored(message.Text, message.OverrideTextColor) + "</b>";
    if (append) {
        AddRawText(shown + "\n");
    } else {
        SetText(shown);
    }
}

// A line spawned at 10.0 and hidden at 12.5 is too young, so it returns to full alpha and fades
// later. Hidden at 13.0 it vanishes at once, since the age is no longer below 3.
void ChatLine::SetVisible(bool visible, bool force) {
    if (!visible && !force) {
        if (isFading_) return;
        if (Now() - spawnTime_ < MIN_VISIBILITY_BEFORE_HIDE) {
            ShowAndFade();
            return;
        }
    }
    isFading_ = false;
    // A fade still running would overwrite the alpha set below on its next frame.
    StopAllSteps();
    SetAlpha(visible ? 1.0f : 0.0f);
}

void ChatLine::ShowAndFade() {
    if (!IsActiveAndEnabled()) return;
    // A new call restarts the wait at full alpha. Stopping the earlier step first keeps two fades
    // from writing the alpha in turn.
    StopAllSteps();
    StartStep(FadeStep());
}

platform::TimedStep ChatLine::FadeStep() {
    isFading_ = true;
    SetAlpha(1.0f);
    if (TimeUntilFade > 0.000001) co_await platform::WaitRealSeconds(TimeUntilFade);
    double elapsed = 0.0;
    // With the default 5 s wait and 3 s fade, alpha is 0.5 at about 6.5 s and 0 at about 8 s. A
    // FadeDuration of 0 skips the loop, so the division by it is never reached.
    while (elapsed < FadeDuration) {
        co_await platform::NextFrame();
        elapsed += GetRuntime().UnscaledDeltaTime();
        SetAlpha(static_cast<float>(std::max(0.0, 1.0 - elapsed / FadeDuration)));
    }
    SetAlpha(0.0f);
    isFading_ = false;
}

void ChatLine::OnDisabled() {
    // The stopped step does not reach its own reset of this flag. Left true, it would make
    // SetVisible ignore later unforced hides.
    isFading_ = false;
    StopAllSteps();
    if (SetAlphaZeroOnDisable) SetAlpha(0.0f);
}

void ChatLineWithHead::FillHead(const std::string& avatar, std::optional<platform::Color> playerColor) {
    if (platform::Image* bg = AvatarBG.Get()) bg->color = playerColor.value_or(platform::Color{0, 0, 0, 0});
    platform::Image* head = AvatarHead.Get();
    if (head == nullptr) return;
    std::shared_ptr<const platform::Sprite> sprite = headSprite ? headSprite(avatar) : nullptr;
    head->SetSprite(sprite);
    // No picture: the head stays empty.
    head->color = sprite ? platform::Color::White() : platform::Color{0, 0, 0, 0};
}

void ChatLineWithHead::ShowUsersText(const std::string& nick, const std::string& avatar,
                                     std::optional<platform::Color> playerColor, const std::string& text) {
    MarkSpawned();
    FillHead(avatar, playerColor);
    SetText("<b>" + ShownNick(nick) + "</b>: " + TalvenStringExt::SanitizeChat(text));
}

void ChatLineWithHead::ShowUsersHiddenText(const std::string& nick, const std::string& avatar,
                                           std::optional<platform::Color> playerColor, const std::string& text) {
    MarkSpawned();
    FillHead(avatar, playerColor);
    if (platform::Image* wrapper = WrapperBG.Get()) wrapper->color = HiddenTextBGColor;
    SetText(GetUsersHiddenText(nick, text));
}

void ChatLineWithHead::ShowUser(const std::string& nick, const std::string& avatar,
                                std::optional<platform::Color> playerColor) {
    MarkSpawned();
    FillHead(avatar, playerColor);
    SetText("<b>" + ShownNick(nick) + "</b>");
}

void ChatLineWithHead::ShowUserNotice(const std::string& avatar, std::optional<platform::Color> playerColor,
                                      const std::string& text) {
    MarkSpawned();
    FillHead(avatar, playerColor);
    SetText("<b>" + text + "</b>");
}

void ChatLineWithHead::ShowSystemMessage(const chat::SystemLogEntry& message, bool append) {
    ChatLine::ShowSystemMessage(message, append);
    if (message.OverrideBgColor)
        if (platform::Image* wrapper = WrapperBG.Get()) wrapper->color = *message.OverrideBgColor;
    if (!message.ApplyIconOverride) return;
    platform::Image* head = AvatarHead.Get();
    if (head == nullptr) return;
    std::shared_ptr<const platform::Sprite> icon = message.OverrideIconSprite;
    if (!icon && headSprite && !message.OverrideIcon.empty()) icon = headSprite(message.OverrideIcon);
    // A given sprite wins over a named icon. With neither, the head object is switched off; a name
    // that finds no sprite keeps the object active but transparent.
    if (!icon && message.OverrideIcon.empty()) {
        head->Object().SetActive(false);
        return;
    }
    head->SetSprite(icon);
    head->color = icon ? platform::Color::White() : platform::Color{0, 0, 0, 0};
    headFlipped_ = message.FlipIcon;
    auto& rt = platform::RectTransform::Of(head->Object());
    const platform::Vector3 scale = rt.LocalScale();
    // The magnitude is taken first so that repeated calls don't toggle the mirror: from a scale of
    // -1, a flipped icon gives -1 again and an unflipped one gives 1.
    const float x = scale.x < 0 ? -scale.x : scale.x;
    rt.SetLocalScale({message.FlipIcon ? -x : x, scale.y, scale.z});
    head->Object().SetActive(true);
}

}  // namespace scrivora
