// The Sync guess chat: lines go to the host as guesses, and what the host lets through is shown
// with its colour.
#include "modes/sync/screens/SyncGuessModule.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "app/text/SmartFormatter.h"
#include "core/ColorExt.h"
#include "core/text/TalvenStringExt.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncZoPlayer.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

// The module of the client's Sync scene, in its match context.
struct SyncGuessModuleSlot {
    static constexpr std::string_view kStoreName = "SyncGuessModuleSlot";
    // Set in OnStarted and emptied in OnDestroyed, so SyncInstance yields null before the first
    // and after the second.
    platform::Handle<SyncGuessModule_Abstract> module;
    // The module goes with its scene, not with the match data.
    void ResetData() {}
};

// Works unit by unit, so the result has as many UTF-16 units as the input; SyncGuessIsClose relies
// on that length for its limit.
std::u16string Lower(std::string_view text) {
    std::u16string units = platform::Utf8ToUtf16(text);
    // Surrogate halves pass unchanged: one half is no character by itself, and mapping it alone
    // could break the pair.
    for (char16_t& c : units)
        if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return units;
}

// Returns the opening tag only; callers append the closing one after their text.
std::string ColorTag(platform::Color c) {
    char hex[8];
    // The mask keeps the value to six hex digits, which with the terminating zero fit the buffer.
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(ColorExt::ToHex(c)) & 0xFFFFFFU);
    return std::string("<color=#") + hex + ">";
}

// The local player's index, whether it draws this turn and the chosen word, from its
// last fully applied state.
struct LocalView {
    const SyncZoPlayer* player = nullptr;
    const SyncModeState* state = nullptr;
    // False as well when there is no local player, no handled state or no drawing phase in that
    // state.
    bool IsDrawer() const {
        return player != nullptr && state != nullptr && state->DrawingState &&
               state->DrawingState->DrawerIdx == player->PlayerIndex;
    }
};

// Looked up afresh for each chat line and used only within that call; the pointers are not kept,
// as the player and its state can change between lines.
LocalView Local(MatchContext& match) {
    LocalView v;
    v.player = SyncZoPlayer::LocalOf(match);
    if (v.player != nullptr) v.state = v.player->LastStateThatWasHandledFully();
    return v;
}

}  // namespace

// The layout matters to the drawer alone: a correct guesser sees the line on both, while a drawer
// who is not in the correct list sees it on desktop only.
bool SyncShowsHiddenLine(bool localIsCorrect, bool localIsDrawer, bool phone) {
    return localIsCorrect || (localIsDrawer && !phone);
}

// Keeps a single row of the distance table, so memory grows with b only. For "cat" against "cart"
// the row starts as 0 1 2 3 4, becomes 1 0 1 2 3, then 2 1 0 1 2, and ends as 3 2 1 1 1, giving 1.
// If either text is empty, the result is the other's length.
std::size_t SyncEditDistance(std::u16string_view a, std::u16string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    // Row for an empty prefix of a: reaching the first j units of b takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which the row itself no longer has once that
        // cell is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Must be read before the next statement replaces it; it becomes the diagonal for the
            // following j.
            const std::size_t above = row[j];
            // The cheapest of dropping a unit of a, adding a unit of b, or matching the two, which
            // costs 1 only if they differ.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// For the word "house", the guess "hose" has 4 units, so 1 edit is allowed, and its distance is 1:
// close. For "elephant", the guess "elefant" has 7 units and still allows only 1, but its distance
// is 2: not close.
bool SyncGuessIsClose(std::string_view word, std::string_view guess) {
    const std::u16string w = Lower(word);
    const std::u16string g = Lower(guess);
    // A match that differs only in case is a right guess, not a close one.
    if (w == g) return false;
    const std::size_t d = SyncEditDistance(w, g);
    // Counted from the guess, not the word: guesses under 4 units allow 0 edits and so never count
    // as close.
    const std::size_t allowed = g.size() / 4;  // floor(length * 0.25)
    return d >= 1 && d <= allowed;
}

// With 8, 2 and 5 this gives "<size=+8><b>2</b></size>/4".
std::string SyncPhoneCounterText(int fontSizeToAdd, int correct, int totalPlayers) {
    return "<size=+" + std::to_string(fontSizeToAdd) + "><b>" + std::to_string(correct) + "</b></size>/" +
           std::to_string(totalPlayers - 1);
}

// ---- the abstract module --------------------------------------------------------------

class SyncGuessModule_Abstract::Face final : public ISyncGuessScreen {
public:
    explicit Face(SyncGuessModule_Abstract& m) : m_(m) {}
    // Forwards to a virtual method, so the caller reaches the desktop or phone version without
    // knowing the layout.
    void UpdateCorrectPlayers(const std::vector<std::uint8_t>& correct, int totalPlayers) override {
        m_.UpdateCorrectPlayers(correct, totalPlayers);
    }
    void DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                std::optional<platform::Color> color) override {
        m_.DisplayCorrectGuessMsg(character, nick, color);
    }
    void Hide() override { m_.Hide(); }
    void SetInputActive(bool active) override { m_.SetInputActive(active); }
    void EnableHeaderButtons(bool enabled) override { m_.EnableHeaderButtons(enabled); }

private:
    // A plain reference is enough because the module owns this object through face_ and outlives
    // it.
    SyncGuessModule_Abstract& m_;
};

// The derived layout is not constructed yet when Face receives the module; Face only stores the
// reference here, so no virtual method runs too early.
SyncGuessModule_Abstract::SyncGuessModule_Abstract(MatchContext& match, ChatPanelServices services)
    : IngameChat(match, std::move(services)), face_(std::make_unique<Face>(*this)) {}

// Defined here, where Face is a complete type, because the unique_ptr has to delete it.
SyncGuessModule_Abstract::~SyncGuessModule_Abstract() = default;

ISyncGuessScreen& SyncGuessModule_Abstract::Screen() { return *face_; }

SyncGuessModule_Abstract* SyncGuessModule_Abstract::SyncInstance(MatchContext& match) {
    return match.ModeStore<SyncGuessModuleSlot>().module.Get();
}

void SyncGuessModule_Abstract::OnStarted() {
    IngameChat::OnStarted();
    match_.ModeStore<SyncGuessModuleSlot>().module = platform::Handle<SyncGuessModule_Abstract>(this);
    // SendGuessTarget is tested at every send, so it may be set after the start. With neither a
    // hook nor a local player the text is dropped.
    ChatSendTarget = [this](const std::string& text) {
        if (SendGuessTarget) {
            SendGuessTarget(text);
        } else if (SyncZoPlayer* local = SyncZoPlayer::LocalOf(match_)) {
            local->SendGuess(text);
        }
    };
}

void SyncGuessModule_Abstract::OnDestroyed() {
    auto& slot = match_.ModeStore<SyncGuessModuleSlot>();
    // Clears the slot only if it still names this module; otherwise a module that started later
    // would lose its registration when the earlier one goes.
    if (slot.module.Get() == this) slot.module = {};
    IngameChat::OnDestroyed();
}

// Switches the object off without destroying it, so the module stays registered.
void SyncGuessModule_Abstract::Hide() { Object().SetActive(false); }

// No active round manager counts as not ending, so chat lines still show then.
bool SyncGuessModule_Abstract::MatchIsEnding() const {
    const RoundManager* rm = match_.Round().activeRoundManager;
    return rm != nullptr && rm->GameIsEnding;
}

// Once the match is ending, entries are dropped before any rule runs. A hidden entry returns early
// and so never leads to a closeness hint.
void SyncGuessModule_Abstract::HandleNewPlayerEntry(const PlayerMessageLogEntry& entry) {
    if (MatchIsEnding()) return;
    if (entry.HiddenForGuessingPlayersInSync) {
        const LocalView local = Local(match_);
        // Depends on the list last stored by UpdateCorrectPlayers. Without a local player this is
        // false, and so is IsDrawer, so the hidden line is not shown.
        const bool correct = local.player != nullptr && std::find(CorrectPlayers.begin(), CorrectPlayers.end(),
                                                                  local.player->PlayerIndex) != CorrectPlayers.end();
        if (SyncShowsHiddenLine(correct, local.IsDrawer(), IsPhone())) ShowHiddenLine(entry);
        return;
    }
    ShowNormalLine(entry);
    // Runs after the line is shown, so the hint follows the guess it refers to.
    RunClosenessHint(entry);
}

// Needs a drawing phase in the local player's last handled state, since the chosen word is read
// from there.
void SyncGuessModule_Abstract::RunClosenessHint(const PlayerMessageLogEntry& entry) {
    const LocalView local = Local(match_);
    if (local.player == nullptr || local.state == nullptr || !local.state->DrawingState) return;
    // The id comparison covers entries not flagged as own. An empty sender id is excluded, as it
    // would equal an empty owner id.
    const bool own =
        entry.IsOwnMessage || (!entry.SenderId.empty() && entry.SenderId == local.player->ObjectOwnerPlayfabUserId);
    if (!own || !SyncGuessIsClose(local.state->DrawingState->ChosenWord, entry.Text)) return;
    chat::SystemLogEntry hint(UiTextOf(services_.uiTexts, "HintClose"), chat::MessageLogEntry::Clock::now());
    hint.OverrideTextColor = HintColor;
    hint.ApplyIconOverride = true;
    hint.OverrideIcon = HintGlyph;
    // A virtual call: each layout shows the hint in its own way and applies its own ending check.
    HandleNewSystemMsg(hint);
}

// ---- desktop --------------------------------------------------------------------------

void SyncGuessModule::ShowHiddenLine(const PlayerMessageLogEntry& entry) {
    platform::SceneObject* area = AreaToSpawnMessages.Get() ? &AreaToSpawnMessages->Object() : nullptr;
    if (area == nullptr || !ChatMessageWithHeadTemplate) return;
    ChatLineWithHead* line = ChatMessageWithHeadTemplate(*area);
    if (line == nullptr) return;
    line->ShowUsersHiddenText(entry.SenderName, entry.SenderAvatar, entry.SenderColor, entry.Text);
    // The sound is for other players' lines; the sender's own line stays silent.
    if (!entry.IsOwnMessage) PlayReceived();
    DisplayChatLine(*line);
}

void SyncGuessModule::ShowNormalLine(const PlayerMessageLogEntry& entry) {
    HandleNewPlayerMsg(entry.SenderName, entry.SenderAvatar, entry.SenderColor, entry.Text, entry.IsOwnMessage);
}

void SyncGuessModule::HandleNewSystemMsg(const chat::SystemLogEntry& entry) {
    if (MatchIsEnding()) return;
    IngameChat::HandleNewSystemMsg(entry);
}

void SyncGuessModule::DisplayCorrectGuessMsg(const std::string& character, const std::string& nick,
                                             std::optional<platform::Color> color) {
    platform::SceneObject* area = AreaToSpawnMessages.Get() ? &AreaToSpawnMessages->Object() : nullptr;
    // Without a bubble of its own, the announcement uses the ordinary chat line with a head.
    const HeadLineFactory& proto = CorrectBubbleProto ? CorrectBubbleProto : ChatMessageWithHeadTemplate;
    if (area == nullptr || !proto) return;
    ChatLineWithHead* line = proto(*area);
    if (line == nullptr) return;
    // The nick alone would say nothing: the line says what happened, as on phones.
    line->ShowUserNotice(character, color, CorrectGuessText(nick));
    DisplayChatLine(*line);
}

// The hook, when set, supplies the finished sentence; otherwise the translated pattern is
// formatted here. Both layouts use this, so their wording agrees.
std::string SyncGuessModule_Abstract::CorrectGuessText(const std::string& nick) const {
    // The smart text's named argument; the nick is made plain like every chat nick.
    std::string shown = TalvenStringExt::SanitizeNick(nick);
    // A nick that cleaning leaves empty still gets a visible mark, so the sentence keeps its
    // subject.
    if (shown.empty()) shown = "<?>";
    if (LocaliseSmart) return LocaliseSmart("NickGuessCorrectly", {{"nick", shown}});
    const std::string pattern = UiTextOf(services_.uiTexts, "NickGuessCorrectly");
    // A pattern that does not format (an unknown placeholder) shows as it stands.
    SmartFormatResult formatted = SmartFormatter::Format(pattern, SmartArgs{{"nick", shown}});
    return formatted.ok ? std::move(formatted.text) : pattern;
}

void SyncGuessModule::UpdateCorrectPlayers(const std::vector<std::uint8_t>& newCorrectPlayers, int /*totalPlayers*/) {
    // Replaces the whole list, so an empty one makes the local player count as not correct again
    // for hidden lines.
    CorrectPlayers = newCorrectPlayers;
}

// ---- phone ----------------------------------------------------------------------------

void SyncGuessModule_M::OnStarted() {
    SyncGuessModule_Abstract::OnStarted();
    if (platform::InputField* input = ChatInput.Get())
        input->onSubmit.Subscribe([this](const std::string&) { TrySendChatMessage(); });
}

void SyncGuessModule_M::ShowHiddenLine(const PlayerMessageLogEntry& entry) {
    ChatLine* chat = TextOnlyChat.Get();
    if (chat == nullptr) return;
    // Everything goes into one text, so the line carries its own colour tag and ends with a
    // newline.
    chat->AddRawText(ColorTag(HiddenPlayerChatColor) + ChatLine::GetUsersHiddenText(entry.SenderName, entry.Text) +
                     "</color>\n");
    if (!entry.IsOwnMessage) PlayReceived();
}

void SyncGuessModule_M::ShowNormalLine(const PlayerMessageLogEntry& entry) {
    if (ChatLine* chat = TextOnlyChat.Get()) chat->AddLobbyText(entry.SenderName, entry.Text);
    if (!entry.IsOwnMessage) PlayReceived();
}

void SyncGuessModule_M::HandleNewSystemMsg(const chat::SystemLogEntry& entry) {
    if (MatchIsEnding()) return;
    ChatLine* chat = TextOnlyChat.Get();
    if (chat == nullptr) return;
    if (entry.OverrideTextColor)
        if (platform::Label* label = chat->TextObject.Get()) label->color = *entry.OverrideTextColor;
    chat->ShowSystemMessage(entry, true);
}

// The character and colour go unused, as a text-only line has no head; the announcement takes
// CorrectMsgColor instead.
void SyncGuessModule_M::DisplayCorrectGuessMsg(const std::string& /*character*/, const std::string& nick,
                                               std::optional<platform::Color> /*color*/) {
    ChatLine* chat = TextOnlyChat.Get();
    if (chat == nullptr) return;
    chat->AddRawText(ColorTag(CorrectMsgColor) + "<b>" + CorrectGuessText(nick) + "</b></color>\n");
}

void SyncGuessModule_M::UpdateCorrectPlayers(const std::vector<std::uint8_t>& newCorrectPlayers, int totalPlayers) {
    // Stored before the label is looked up, because the hidden-line rule needs the list even when
    // there is no counter.
    CorrectPlayers = newCorrectPlayers;
    // The list's size is the number shown: 3 correct guessers with a total of 6 read as 3/5.
    if (platform::Label* label = CorrectPlayerGuess.Get())
        label->SetText(
            SyncPhoneCounterText(FontSizeToAddForCorrect, static_cast<int>(CorrectPlayers.size()), totalPlayers));
}

}  // namespace scrivora
