// The in-match chat panel: shows the client's chat log and sends what the local player types.
#include "match/chatui/IngameChat.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/scene/UiObjectExtensions.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "match/MatchContext.h"
#include "match/round/ZoPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "ui/input/InputFieldHelpers.h"

namespace scrivora {
namespace {

// Runs a chat panel from start to teardown. Starting registers the panel as the active one, wires
// its buttons and subscribes it to the chat log and the pause state. Log entries are dispatched by
// type, turned into line objects by the template factories and kept in a capped list, after which
// a delayed step resizes the message area. Typed text goes the other way: it is cleaned, checked
// and handed to ChatSendTarget. Showing or hiding the input goes through SetInputActive, which
// stores the flag and then calls the virtual UpdateState, where the phone panel substitutes its
// own view.
constexpr double kLayoutDelaySeconds = 0.04;
constexpr double kHeaderWaitSeconds = 2.0;
constexpr double kHeaderFadeSeconds = 3.0;

// True for the empty string too; besides the space it accepts the control characters 9 to 13,
// which include tab and line breaks.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

void ClearSelection() {
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

}  // namespace

// Cleaning comes before the cut, so the cap applies to what is really sent. Spaces are stripped
// last because the cut can leave one at the end. Text of spaces alone becomes empty unless the
// cleaning changes it first.
std::string CleanOutgoingChat(const std::string& text) {
    std::string clean = StringExtensions::Truncate(TalvenStringExt::SanitizeChat(text), ChatManager::kMaxLineUnits);
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    return clean;
}

// The running match is looked up at send time, so one target keeps working when the match changes,
// and text sent while none is running is dropped. The client state is held by reference and must
// outlive the target.
std::function<void(const std::string& text)> ChatToAllPlayers(ClientMatchState& client) {
    return [&client](const std::string& text) {
        if (MatchSyncController* sync = client.running) sync->SendChatToAll(text);
    };
}

IngameChat::IngameChat(MatchContext& match, ChatPanelServices services)
    : MatchPartyBehaviour(match.ClientMatch()), match_(match), services_(std::move(services)) {}

// The log handler captures this, so it must be gone before the panel is. Unsubscribe does nothing
// when OnDestroyed has already run it.
IngameChat::~IngameChat() { Unsubscribe(); }

bool IngameChat::ChatIsSelected() const {
    return chatInputIsShown_ && ChatInput.Get() != nullptr && ChatInput->IsFocused() &&
           RichTextInputExtensions::IsActiveAndSelected(ChatInput.Get());
}

bool IngameChat::ChatIsSelectedAndFilled() const { return ChatIsSelected() && !ChatInput->Text().empty(); }

// Hidden in frame 100, this is true in frames 100 and 101 and false from frame 102.
bool IngameChat::ChatWasJustClosed() const { return GetRuntime().FrameCount() - lastHideFrame_ < 2; }

void IngameChat::OnStarted() {
    MatchPartyBehaviour::OnStarted();
    StartPanel();
}

bool IngameChat::StartPanel() {
    // A remote player's copy leaves before it can replace the active panel; initialised_ stays
    // false, so a later enable does nothing either.
    if (!IsOwnedByLocalPlayer() && !ChatIsSceneObject) {
        Unsubscribe();
        Object().SetActive(false);
        return false;
    }
    match_.Panels().active = platform::Handle<IngameChat>(this);
    if (ChatKeyboardButton* button = ButtonsToggleInputBoard.Get()) {
        if (services_.keySprites != nullptr) button->keySprites = services_.keySprites;
        button->Configure(ShortcutType::Chat, [this] { HandleChatKeyInput(); });
        button->SetTitle(UiTextOf(services_.uiTexts, "Chat"));
    }
    if (platform::Button* submit = ChatSubmitButton.Get()) submit->SetOnlyListener([this] { TrySendChatMessage(); });
    AdjustSize();
    // Opening and closing once runs both branches of UpdateState and ends hidden. A panel that
    // keeps its input open after a send is then opened again.
    SetInputActive(true);
    SetInputActive(false);
    if (!DisableInputOnSend) SetInputActive(true);
    // OnEnabled returns early until this flag is set, so it is called by hand here to make the
    // subscriptions that an earlier enable would have skipped.
    initialised_ = true;
    OnEnabled();
    return true;
}

void IngameChat::OnEnabled() {
    if (!initialised_) return;
    ScheduleHeaderFade();
    // The flag keeps repeated enables, including the direct call from StartPanel, from subscribing
    // twice.
    if (!pauseListening_) {
        pauseSubscription_ =
            match_.Pause().OnPauseStateChanged.Subscribe([this](bool paused) { ConfigureForPauseState(paused); });
        pauseListening_ = true;
    }
    // The event reports changes, so the current state is applied once by hand.
    ConfigureForPauseState(match_.Pause().Paused());
    Subscribe();
}

void IngameChat::OnDisabled() {
    if (pauseListening_) match_.Pause().OnPauseStateChanged.Unsubscribe(pauseSubscription_);
    pauseListening_ = false;
    // With ReceiveChatWhenInactive set, a disabled panel stays on the log and goes on handling new
    // entries; the pause subscription is dropped either way and renewed by OnEnabled.
    if (!ReceiveChatWhenInactive) Unsubscribe();
}

void IngameChat::OnDestroyed() {
    if (pauseListening_) match_.Pause().OnPauseStateChanged.Unsubscribe(pauseSubscription_);
    pauseListening_ = false;
    Unsubscribe();
}

void IngameChat::Subscribe() {
    if (listening_) return;
    logSubscription_ =
        match_.Chat().OnNewChatMessage.Subscribe([this](const ChatManager::Entry& entry) { HandleNewMessage(*entry); });
    listening_ = true;
}

void IngameChat::Unsubscribe() {
    if (!listening_) return;
    match_.Chat().OnNewChatMessage.Unsubscribe(logSubscription_);
    listening_ = false;
}

// Ignored while the local player has a game text input active. With the input focused the key
// sends, otherwise it toggles the input.
void IngameChat::HandleChatKeyInput() {
    if (const ZoPlayer* local = match_.Round().localPlayer; local != nullptr && local->IsGameTextInputActive()) return;
    const platform::InputField* input = ChatInput.Get();
    bool target;
    if (chatInputIsShown_ && input != nullptr && input->IsFocused()) {
        TrySendChatMessage();
        // Read after the send, which may have closed the input. On desktop, a send of "hi" leaves
        // it open and the target stays true; a blank line closes a closable input, and the target
        // false keeps the key from opening it again.
        target = chatInputIsShown_;
    } else {
        target = !chatInputIsShown_;
    }
    if (DisableInputOnSend) SetInputActive(target);
}

void IngameChat::TrySendChatMessage() {
    platform::InputField* input = ChatInput.Get();
    if (input == nullptr) return;
    const platform::Label* shown = input->textComponent.Get();
    const std::string committed = CleanOutgoingChat(input->Text());
    const std::string displayed = CleanOutgoingChat(shown != nullptr ? shown->Text() : input->Text());
    // Both texts are compared after cleaning, so a difference that the cleaning removes does not
    // matter. When the label still shows something else, nothing is sent and the input keeps its
    // text.
    if (committed != displayed) return;
    const bool phone = GlobalVars::IsMobile();
    // A blank line is never sent: it empties the input and, where allowed, closes it, on desktop
    // as well as on the phone.
    if (committed.empty() || Blank(committed)) {
        input->SetText("");
        if (InputCanBeClosed && DisableInputOnSend) SetInputActive(false);
        return;
    }
    input->SetText("");
    if (phone && InputCanBeClosed && DisableInputOnSend) SetInputActive(false);
    services_.chatSendSound();
    if (ChatSendTarget) ChatSendTarget(committed);
    // On desktop the input takes the focus back so the next line can be typed at once; the phone
    // has closed its view above if it may.
    if (!phone && (!InputCanBeClosed || chatInputIsShown_)) input->ActivateInputField();
}

void IngameChat::SetInputActive(bool active) {
    chatInputIsShown_ = active;
    // Recorded for ChatWasJustClosed, also when the input was already hidden.
    if (!active) lastHideFrame_ = GetRuntime().FrameCount();
    UpdateState();
}

// Applies chatInputIsShown_ to the lines, scrollbar, input row and header, so the flag must be set
// first. Where the input cannot be closed, the scrollbar and the existing lines are hidden
// whatever the flag says.
void IngameChat::UpdateState() {
    platform::SceneObject* scrollbar = ScrollbarContainer.Get();
    if (InputCanBeClosed) {
        if (scrollbar != nullptr) scrollbar->SetActive(chatInputIsShown_);
        for (const auto& handle : spawnedLines_)
            if (ChatLine* line = handle.Get()) line->SetVisible(chatInputIsShown_, chatInputIsShown_);
    } else {
        if (scrollbar != nullptr) scrollbar->SetActive(false);
        for (const auto& handle : spawnedLines_)
            if (ChatLine* line = handle.Get()) line->SetVisible(false);
    }
    platform::InputField* input = ChatInput.Get();
    if (chatInputIsShown_) {
        // A fade still running would go on lowering the alpha that is set back to 1 below.
        if (fadeHeader_.IsRunning()) StopStep(fadeHeader_);
        fadeHeader_ = {};
        if (platform::CanvasGroup* header = HeaderButtonArea.Get()) header->alpha = 1.0f;
        if (platform::SceneObject* row = ChatInputSection.Get()) row->SetActive(true);
        if (input != nullptr) input->ActivateInputField();
    } else {
        if (input != nullptr) input->DeactivateInputField();
        ClearSelection();
        if (platform::SceneObject* row = ChatInputSection.Get()) row->SetActive(false);
        // Starts the wait again from zero, so the header stays up for two seconds after the input
        // closes before it fades.
        ScheduleHeaderFade();
        if (ZoPlayer* local = match_.Round().localPlayer) local->OnChatInactive();
    }
}

void IngameChat::EnableHeaderButtons(bool areEnabled) {
    if (platform::CanvasGroup* header = HeaderButtonArea.Get())
        header->Object().SetActive(areEnabled && ShowHeaderButton);
}

void IngameChat::SetChatModuleActive(bool isActive) {
    if (Object().ActiveSelf() != isActive) Object().SetActive(isActive);
}

void IngameChat::ConfigureForPauseState(bool isPaused) {
    if (ChatKeyboardButton* button = ButtonsToggleInputBoard.Get())
        button->SetColor(isPaused ? HeaderButtonColorPaused : HeaderButtonColorNormal);
}

// A new kind of log entry needs its own branch here, otherwise its arrival throws. Player entries
// pass through a virtual step that gets the whole entry, so a derived panel can read more than the
// default passes on.
void IngameChat::HandleNewMessage(const MessageLogEntry& entry) {
    if (const auto* system = dynamic_cast<const chat::SystemLogEntry*>(&entry)) {
        HandleNewSystemMsg(*system);
    } else if (const auto* player = dynamic_cast<const PlayerMessageLogEntry*>(&entry)) {
        HandleNewPlayerEntry(*player);
    } else {
        throw std::logic_error("Received unknown message log entry");
    }
}

void IngameChat::HandleNewPlayerEntry(const PlayerMessageLogEntry& entry) {
    HandleNewPlayerMsg(entry.SenderName, entry.SenderAvatar, entry.SenderColor, entry.Text, entry.IsOwnMessage);
}

void IngameChat::PlayReceived() { services_.chatReceivedSound(); }

void IngameChat::HandleNewPlayerMsg(const std::string& nick, const std::string& avatar,
                                    std::optional<platform::Color> color, const std::string& message,
                                    bool isFromLocalUser) {
    platform::SceneObject* area = AreaToSpawnMessages.Get() ? &AreaToSpawnMessages->Object() : nullptr;
    // Without a spawn area or a template the message is skipped without a sound, while the log
    // itself is untouched.
    if (area == nullptr || !ChatMessageWithHeadTemplate) return;
    ChatLineWithHead* line = ChatMessageWithHeadTemplate(*area);
    if (line == nullptr) return;
    line->ShowUsersText(nick, avatar, color, message);
    if (!isFromLocalUser) PlayReceived();
    DisplayChatLine(*line);
}

void IngameChat::HandleNewSystemMsg(const chat::SystemLogEntry& entry) {
    platform::SceneObject* area = AreaToSpawnMessages.Get() ? &AreaToSpawnMessages->Object() : nullptr;
    if (area == nullptr || !SystemMessageTemplate) return;
    ChatLine* line = SystemMessageTemplate(*area);
    if (line == nullptr) return;
    line->ShowSystemMessage(entry, false);
    PlayReceived();
    DisplayChatLine(*line);
}

void IngameChat::AddSpawnedLine(ChatLine& line) {
    spawnedLines_.emplace_back(&line);
    if (static_cast<int>(spawnedLines_.size()) > MaxEntries) {
        if (ChatLine* oldest = spawnedLines_.front().Get()) platform::SceneObject::DestroyImmediate(&oldest->Object());
        spawnedLines_.erase(spawnedLines_.begin());
    }
}

void IngameChat::DisplayChatLine(ChatLine& line) {
    AddSpawnedLine(line);
    const bool phone = GlobalVars::IsMobile();
    // On the phone this is always true, so lines stay. On desktop a line stays while a closable
    // input is open; otherwise it shows and fades by itself.
    if ((chatInputIsShown_ || phone) && (InputCanBeClosed || phone)) {
        line.SetVisible(true, false);
    } else {
        line.ShowAndFade();
    }
    ScheduleAdjustSize();
}

void IngameChat::ScheduleAdjustSize() {
    // Steps are started only on an active, enabled panel; a line added while it is off leaves the
    // height as it was until a later adjustment.
    if (IsActiveAndEnabled()) StartStep(AdjustSizeLater());
}

platform::TimedStep IngameChat::AdjustSizeLater() {
    co_await platform::WaitRealSeconds(kLayoutDelaySeconds);
    AdjustSize();
}

// Adds one spacing per child, so three lines of height 20 with spacing 4 give 72, one spacing more
// than the gaps between them need.
void IngameChat::AdjustSize() {
    platform::VerticalLayoutGroup* group = LayoutGroupToSpawnMessages.Get();
    platform::RectTransform* area = AreaToSpawnMessages.Get();
    if (group == nullptr || area == nullptr) return;
    float height = 0;
    for (platform::SceneObject* child : area->Object().Children())
        height += group->Get().spacing + platform::RectTransform::Of(*child).Size().y;
    area->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    group->SetEnabled(false);
    group->SetEnabled(true);
    if (!chatInputIsShown_ && IsActiveAndEnabled()) StartStep(HideScrollbarLater());
}

platform::TimedStep IngameChat::HideScrollbarLater() {
    co_await platform::WaitRealSeconds(kLayoutDelaySeconds);
    if (platform::SceneObject* scrollbar = ScrollbarContainer.Get()) scrollbar->SetActive(false);
}

void IngameChat::ScheduleHeaderFade() {
    if (!IsActiveAndEnabled() || HeaderButtonArea.Get() == nullptr) return;
    // Stopping the earlier fade leaves a single step writing the header's alpha.
    if (fadeHeader_.IsRunning()) StopStep(fadeHeader_);
    fadeHeader_ = StartStep(FadeHeader());
}

platform::TimedStep IngameChat::FadeHeader() {
    co_await platform::WaitRealSeconds(kHeaderWaitSeconds);
    double elapsed = 0.0;
    while (elapsed < kHeaderFadeSeconds) {
        co_await platform::NextFrame();
        // Unscaled time keeps the fade going during a pause. At 1.5 of the 3 seconds the alpha is
        // 0.5; the last frame can overshoot, so the value is held at 0.
        elapsed += GetRuntime().UnscaledDeltaTime();
        // Looked up again in every frame because the header can disappear while the step waits.
        if (platform::CanvasGroup* header = HeaderButtonArea.Get())
            header->alpha = static_cast<float>(std::max(0.0, 1.0 - elapsed / kHeaderFadeSeconds));
    }
}

void IngameChat_M::OnStarted() {
    IngameChat::OnStarted();
    if (Initialised()) StartPhone();
}

void IngameChat_M::StartPhone() {
    ChatSendTarget = ChatToAllPlayers(ClientMatch());
    // The shared start can leave the input open when DisableInputOnSend is off; the phone view
    // begins closed in either case.
    SetInputActive(false);
    if (auto* field = dynamic_cast<Autosubmit_RichText_InputField_M*>(ChatInput.Get()))
        field->OnMobileKeyboardSubmit.Subscribe([this] {
            // Goes through the submit button, so the keyboard and the button share the listener
            // set in StartPanel.
            if (platform::Button* submit = ChatSubmitButton.Get()) submit->Press();
        });
    if (platform::Button* open = OpenChatButton.Get()) {
        // Cleared first so that handlers already on the button do not run beside these two.
        open->onClick.Clear();
        open->onClick.Subscribe([this] { ShowChatWithHistory(); });
        open->onClick.Subscribe([this] {
            if (auto* blocker = raycastBlocker.Get()) blocker->SetActive(true);
        });
    }
    if (platform::Button* close = CloseChatButton.Get()) {
        close->onClick.Clear();
        close->onClick.Subscribe([this] { HideChat(); });
        close->onClick.Subscribe([this] {
            if (auto* blocker = raycastBlocker.Get()) blocker->SetActive(false);
        });
    }
}

// Replaces the base version without calling it: the container as a whole is switched, so line
// visibility, the input row and the header fade are not handled here.
void IngameChat_M::UpdateState() {
    const bool shown = ChatInputIsShown();
    if (auto* container = ChatContainer.Get()) container->SetActive(shown);
    if (auto* close = CloseChatButton.Get()) close->Object().SetActive(shown);
    if (auto* open = OpenChatButton.Get()) open->Object().SetActive(!shown);
    if (shown) {
        if (auto* bubble = ChatUnreadMsgBubble.Get()) bubble->ResetUnreadNotificationDot();
    } else {
        ClearSelection();
        if (ZoPlayer* local = match_.Round().localPlayer) local->OnChatInactive();
    }
}

void IngameChat_M::DisplayChatLine(ChatLine& line) {
    IngameChat::DisplayChatLine(line);
    // The unread mark is held back while PreventUnreadMsgBubbleUpdate is set, as during the
    // ending's replay.
    if (!ChatInputIsShown() && !PreventUnreadMsgBubbleUpdate)
        if (auto* bubble = ChatUnreadMsgBubble.Get()) bubble->UpdateUnreadNotificationDot();
}

}  // namespace scrivora
