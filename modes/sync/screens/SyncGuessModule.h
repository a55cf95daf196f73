#pragma once
// The Sync mode's guess chat: the match chat of the Sync scene, where every line the
// player sends is a guess for the host and every guess the host lets through comes back
// as a chat line. It hides the lines the host marked hidden (chat of players who already
// guessed the word) from players still guessing, tells the local player when an own
// guess was close, and shows the announcement of a correct guess. SyncGuessModule is the
// desktop layout (one line object per message), SyncGuessModule_M the phone layout (one
// text-only chat and a counter of correct guessers; the drawer does not see hidden lines
// there). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "match/chatui/IngameChat.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"

namespace scrivora {

// ---- the rules, shared by both layouts

// Whether a line the host marked hidden is shown: to correct guessers, and on desktop
// also to the drawer.
bool SyncShowsHiddenLine(bool localIsCorrect, bool localIsDrawer, bool phone);
// The Levenshtein distance of two texts, in UTF-16 units.
std::size_t SyncEditDistance(std::u16string_view a, std::u16string_view b);
// The closeness hint for an own guess: the lower-case guess differs from the lower-case
// word by at least 1 and at most floor(guess length in UTF-16 units * 0.25) edits.
bool SyncGuessIsClose(std::string_view word, std::string_view guess);
// The phone counter: "<size=+{add}><b>{correct}</b></size>/{total - 1}".
std::string SyncPhoneCounterText(int fontSizeToAdd, int correct, int totalPlayers);

class SyncGuessModule_Abstract : public IngameChat {
public:
    SyncGuessModule_Abstract(MatchContext& match, ChatPanelServices services);
    ~SyncGuessModule_Abstract() override;

    // The icon and colour of the closeness hint's system line.
    std::string HintGlyph;
    platform::Color HintColor{0.2f, 0.6f, 1.0f, 1.0f};
    std::vector<std::uint8_t> CorrectPlayers;

    // The module of the client's Sync scene, or null.
    static SyncGuessModule_Abstract* SyncInstance(MatchContext& match);

    virtual void DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                        std::optional<platform::Color> color) = 0;
    virtual void UpdateCorrectPlayers(const std::vector<std::uint8_t>& newCorrectPlayers, int totalPlayers) = 0;
    virtual void Hide();

    void HandleNewPlayerEntry(const PlayerMessageLogEntry& entry) override;

    // Where a typed guess goes (stand-in: the local Sync player's SendGuess).
    // Optional: tests replace it; empty, the local Sync player's SendGuess (the game's way).
    OptionalHook<void(const std::string&)> SendGuessTarget;
    // The smart texts ("NickGuessCorrectly" with its nick); empty: the chat's translate,
    // filled by the smart formatter.
    // Optional: the screen builder fills it; empty, the chat's translate.
    OptionalHook<std::string(const std::string& key, const std::map<std::string, std::string>& args)> LocaliseSmart;
    // The face the local player drives.
    ISyncGuessScreen& Screen();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    virtual bool IsPhone() const = 0;
    // A line the rules let through, in its hidden or its normal form.
    virtual void ShowHiddenLine(const PlayerMessageLogEntry& entry) = 0;
    virtual void ShowNormalLine(const PlayerMessageLogEntry& entry) = 0;
    bool MatchIsEnding() const;
    // The closeness hint for the local player's own line.
    void RunClosenessHint(const PlayerMessageLogEntry& entry);
    // "{nick} guessed correctly!" for `nick`, made plain like every chat nick.
    std::string CorrectGuessText(const std::string& nick) const;

private:
    class Face;
    std::unique_ptr<Face> face_;
};

class SyncGuessModule final : public SyncGuessModule_Abstract {
public:
    using SyncGuessModule_Abstract::SyncGuessModule_Abstract;

    // The chat line that announces a correct guess.
    HeadLineFactory CorrectBubbleProto;

    void DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                std::optional<platform::Color> color) override;
    void UpdateCorrectPlayers(const std::vector<std::uint8_t>& newCorrectPlayers, int totalPlayers) override;
    void HandleNewSystemMsg(const chat::SystemLogEntry& entry) override;

protected:
    bool IsPhone() const override { return false; }
    void ShowHiddenLine(const PlayerMessageLogEntry& entry) override;
    void ShowNormalLine(const PlayerMessageLogEntry& entry) override;
};

class SyncGuessModule_M final : public SyncGuessModule_Abstract {
public:
    using SyncGuessModule_Abstract::SyncGuessModule_Abstract;

    platform::Handle<ChatLine> TextOnlyChat;
    platform::Handle<platform::Label> CorrectPlayerGuess;
    int FontSizeToAddForCorrect = 8;
    // The system message table's colours.
    platform::Color HiddenPlayerChatColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color CorrectMsgColor{0.1f, 0.6f, 0.1f, 1.0f};
    void DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                std::optional<platform::Color> color) override;
    void UpdateCorrectPlayers(const std::vector<std::uint8_t>& newCorrectPlayers, int totalPlayers) override;
    void HandleNewSystemMsg(const chat::SystemLogEntry& entry) override;

protected:
    void OnStarted() override;
    bool IsPhone() const override { return true; }
    void ShowHiddenLine(const PlayerMessageLogEntry& entry) override;
    void ShowNormalLine(const PlayerMessageLogEntry& entry) override;
};

}  // namespace scrivora
