#pragma once
// One displayed element of chat text with its own show-and-fade: a panel spawns one per
// line of the log; the lobby uses one as a growing multi-line text. ChatLineWithHead is a
// player line with the sender's head and colour. Nicks and texts are made plain here
// (SanitizeNick, SanitizeChat) before this element wraps them in its own tags, so a
// peer's markup never reaches the rich-text renderer. Ages and fades run on the
// runtime's unscaled clock, so a match pause does not stop them. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "match/chat/ChatManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class ChatLine : public platform::Component {
public:
    static constexpr double MIN_VISIBILITY_BEFORE_HIDE = 3.0;
    // A growing text keeps this many pieces before it drops its oldest kTrimDrop lines.
    static constexpr int kTrimAt = 201;
    static constexpr int kTrimDrop = 50;

    platform::Handle<platform::CanvasGroup> CanvasGroup;
    platform::Handle<platform::Label> TextObject;
    double TimeUntilFade = 5.0;
    double FadeDuration = 3.0;
    bool SetAlphaZeroOnDisable = true;

    // Appends "<b>nick</b>: text\n" (both made plain) and returns that piece.
    std::string AddLobbyText(const std::string& nick, const std::string& text);
    void AddRawText(const std::string& piece);
    // "<i>nick: text</i>" with both made plain; "<?>" for a missing nick.
    static std::string GetUsersHiddenText(const std::string& nick, const std::string& text);
    virtual void ShowSystemMessage(const chat::SystemLogEntry& message, bool append);

    // A hide without force is ignored while fading and turns into ShowAndFade while the
    // line is younger than MIN_VISIBILITY_BEFORE_HIDE.
    void SetVisible(bool visible, bool force = false);
    void ShowAndFade();

    double SpawnTime() const { return spawnTime_; }
    bool IsFading() const { return isFading_; }
    int Lines() const { return lines_; }
    float Alpha() const;
    const std::string& Text() const;

protected:
    void OnDisabled() override;
    void SetText(const std::string& text);
    void MarkSpawned();
    double Now() const;
    // The nick as shown: plain, "<?>" when empty.
    static std::string ShownNick(const std::string& nick);

private:
    platform::TimedStep FadeStep();
    void TrimTextIfExcessive();
    void SetAlpha(float alpha);

    double spawnTime_ = 0.0;
    bool isFading_ = false;
    int lines_ = 0;
    std::string text_;
};

class ChatLineWithHead final : public ChatLine {
public:
    platform::Handle<platform::Image> AvatarBG, AvatarHead, WrapperBG;
    platform::Color HiddenTextBGColor{0.85f, 0.85f, 0.85f, 1};
    // The head sprite of a character (the characters' head table; the panel builder passes on
    // the chat services' one); null: the head is a disc in the character's placeholder colour.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite{"ChatLineWithHead",
                                                                                                     "headSprite"};

    void ShowUsersText(const std::string& nick, const std::string& avatar, std::optional<platform::Color> playerColor,
                       const std::string& text);
    void ShowUsersHiddenText(const std::string& nick, const std::string& avatar,
                             std::optional<platform::Color> playerColor, const std::string& text);
    void ShowUser(const std::string& nick, const std::string& avatar, std::optional<platform::Color> playerColor);
    // The user's head beside a bold notice about them (`text` is made by the game, not typed).
    void ShowUserNotice(const std::string& avatar, std::optional<platform::Color> playerColor, const std::string& text);
    void ShowSystemMessage(const chat::SystemLogEntry& message, bool append) override;

    // Mirrored horizontally (a system line's flipped icon).
    bool HeadFlipped() const { return headFlipped_; }

private:
    void FillHead(const std::string& avatar, std::optional<platform::Color> playerColor);

    bool headFlipped_ = false;
};

}  // namespace scrivora
