// The lobby chat panel: shows the client's chat log and sends typed lines to everyone; system lines
// carry peers' nicks as shown.
#include "lobby/screen/LobbyChat.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// An empty string counts as blank too, since all_of holds on an empty range. Codes 9 to 13 are tab
// through carriage return; taking each byte as unsigned keeps UTF-8 bytes above that range.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

}  // namespace

std::string FormatLobbyChatLine(const LobbyChatEntry& entry) {
    // The name is sanitised before the tags go round it, so the only markup this function adds is
    // its own.
    std::string name = TalvenStringExt::SanitizeNick(entry.senderName);
    if (entry.colour) name = "<color=#" + StringExtensions::ColorToHex(*entry.colour) + ">" + name + "</color>";
    return "<b>" + name + "</b>: " + TalvenStringExt::SanitizeChat(entry.text) + "\n";
}

platform::InputField* LobbyChat::ActiveInput() const {
    const platform::SceneObject* drawing = DrawingObject.Get();
    // The drawing input wins only while its panel is active and the input still exists; otherwise
    // the lobby input is used, which may be null, so callers check.
    if (drawing != nullptr && drawing->ActiveInHierarchy())
        if (auto* input = ChatInputDrawing.Get()) return input;
    return ChatInputLobby.Get();
}

void LobbyChat::OnStarted() {
    shortcuts_.AddListener(this, ShortcutType::Chat, [this] { TryChat(); });
    listening_ = true;
    newEntry_ = log_.OnNewEntry.SubscribeScoped([this](const LobbyChatEntry& entry) { HandleEntry(entry); });
    const platform::SceneObject* drawing = DrawingObject.Get();
    // Starting from the present state keeps the first OnUpdate from taking an already open panel
    // for a change.
    lastStateForDrawingUI_ = drawing != nullptr && drawing->ActiveInHierarchy();
    const auto& entries = log_.Entries();
    // With 80 entries the replay starts at index 30. Comparing before subtracting keeps a short
    // log from wrapping the unsigned difference.
    const std::size_t first = entries.size() > kReplayCount ? entries.size() - kReplayCount : 0;
    replaying_ = true;
    for (std::size_t i = first; i < entries.size(); ++i) HandleEntry(entries[i]);
    replaying_ = false;
}

void LobbyChat::OnDestroyed() {
    newEntry_.Reset();
    // The flag skips the removal when OnStarted never ran.
    if (listening_) shortcuts_.RemoveListener(this, ShortcutType::Chat);
    listening_ = false;
}

void LobbyChat::OnUpdate() {
    const platform::SceneObject* drawing = DrawingObject.Get();
    const bool open = drawing != nullptr && drawing->ActiveInHierarchy();
    if (open != lastStateForDrawingUI_) {
        lastStateForDrawingUI_ = open;
        ScrollToEnd();
    }
}

void LobbyChat::HandleEntry(const LobbyChatEntry& entry) {
    if (entry.system) {
        // Compared with the last system line even if player lines came between, so the same notice
        // twice in a row among system lines shows once.
        if (entry.text == lastSystemMsg_) return;
        lastSystemMsg_ = entry.text;
        // The forwarded line is the shown one: a system line carries peers' nicks.
        std::string line = "<i>" + TalvenStringExt::SanitizeChat(entry.text) + "</i>\n";
        ForwardChatMsg(line);
        ScrollToEnd();
        AddLine(std::move(line));
        if (!replaying_) hooks_.chatReceivedSound();
        return;
    }
    if (entry.senderId.empty()) {
        LogHelper::Warn("HandleNewPlayerMsg: SenderId is NULL or empty");
        return;
    }
    if (entry.senderName.empty()) {
        LogHelper::Warn("HandleNewPlayerMsg: SenderName is NULL or empty");
        return;
    }
    // Checked as an entry is handled, replayed ones included; lines already shown stay.
    if (hooks_.isMuted(entry.senderId)) {
        LogHelper::Debug("Ignoring chat message from muted player");
        return;
    }
    // May come before AddLine, because the scroll itself waits for the end of the frame.
    ScrollToEnd();
    std::string line = FormatLobbyChatLine(entry);
    ForwardChatMsg(line);
    AddLine(std::move(line));
    const bool own = hooks_.localPlayerId() == entry.senderId;
    if (!replaying_ && !own) hooks_.chatReceivedSound();
}

void LobbyChat::AddLine(std::string line) {
    joined_ += line;
    lines_.push_back(std::move(line));
    if (lines_.size() > kMaxLines) {
        // joined_ is always lines_ strung together, so the oldest line's byte length is exactly
        // the prefix to cut; it must be read before that line is erased.
        joined_.erase(0, lines_.front().size());
        lines_.erase(lines_.begin());
    }
    for (auto& view : ChatText)
        if (auto* label = view.Get()) label->SetText(joined_);
}

void LobbyChat::TryChat() {
    platform::InputField* input = ActiveInput();
    if (input == nullptr || Blank(input->Text())) return;
    const platform::Label* shown = input->textComponent.Get();
    const std::string displayed = shown ? shown->Text() : input->Text();
    // Both sides are sanitised, so a difference the sanitiser removes does not block sending.
    // Without a label the text is compared with itself and passes.
    if (TalvenStringExt::SanitizeChat(input->Text()) == TalvenStringExt::SanitizeChat(displayed)) SendMessage();
}

void LobbyChat::SendMessage() {
    platform::InputField* input = ActiveInput();
    if (input == nullptr) return;
    const std::string text = TalvenStringExt::SanitizeChat(input->Text());
    // Tested again after sanitising, which may leave nothing to send; the input is cleared and
    // reselected either way.
    if (!Blank(text)) {
        hooks_.chatSendSound();
        hooks_.send(text);
    }
    input->SetText("");
    StartStep(ReselectNextFrame());
}

platform::TimedStep LobbyChat::ReselectNextFrame() {
    co_await platform::NextFrame();
    // Looked up afresh, as the drawing panel may have opened or closed during the wait.
    if (platform::InputField* input = ActiveInput()) input->ActivateInputField();
}

void LobbyChat::ScrollToEnd() {
    // One pending scroll serves every line added in the frame, such as a whole replay.
    if (scroll_.IsRunning()) return;
    scroll_ = StartStep(ScrollAtEndOfFrame());
}

platform::TimedStep LobbyChat::ScrollAtEndOfFrame() {
    co_await platform::EndOfFrame();
    for (auto& view : ScrollRect)
        if (auto* scroll = view.Get()) scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace scrivora
