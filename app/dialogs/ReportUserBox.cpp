// The report-player box: files the ticket with chat log and screenshot, and counts only a ticket
// the tracker took as reported.
#include "app/dialogs/ReportUserBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "core/text/TalvenStringExt.h"

namespace scrivora {

std::string ReportUserBox::ContextName(PlayerReportContext context) {
    switch (context) {
        case PlayerReportContext::Lobby: return "Lobby";
        case PlayerReportContext::ChainGame: return "ChainGame";
        case PlayerReportContext::SyncGame: return "SyncGame";
        case PlayerReportContext::MLGame: return "MLGame";
    }
    // A value outside the enum is written as its number, so 9 becomes "9" and the ticket still
    // shows what was passed. TypeName does the same.
    return std::to_string(static_cast<int>(context));
}

std::string ReportUserBox::TypeName(PlayerReportType type) {
    switch (type) {
        case PlayerReportType::Cheating: return "Cheating";
        case PlayerReportType::Griefing: return "Griefing";
        case PlayerReportType::AbusiveLanguage: return "AbusiveLanguage";
        case PlayerReportType::Wordlist: return "Wordlist";
    }
    return std::to_string(static_cast<int>(type));
}

void ReportUserBox::OnEnabled() {
    CanceableBox::OnEnabled();
    ColorDefault();
}

// Prepares the box for one player: stores the target for the ticket, fills the title, empties the
// description and sets up the reason control of the platform. The id and nick are stored as
// received, and the nick is sanitised separately wherever it is shown.
void ReportUserBox::OpenReportWindow(PlayerReportContext context, const std::string& reportedNick,
                                     const std::string& reportedId, const std::optional<DialogCharacter>& character,
                                     std::function<void(const std::string&)> reportSentHandler) {
    ColorDefault();
    handler_ = std::move(reportSentHandler);
    targetId_ = reportedId;
    targetName_ = reportedNick;
    context_ = context;
    // The nick is a peer's text: no markup of theirs reaches the title.
    const std::string nick = TalvenStringExt::SanitizeNick(reportedNick);
    if (Title) {
        if (GlobalVars::IsMobile())
            Title->SetText(manager_.Loc().GetLoc(SmartTLKey::ReportNickPlain, {{"nick", nick}}));
        else
            Title->SetText(manager_.Loc().GetLoc(SmartTLKey::ReportNick,
                                                 {{"AddSizeToNick", std::to_string(AddSizeToNick)}, {"nick", nick}}));
    }
    if (Description) {
        Description->SetTextWithoutNotify("");
        // Clearing first keeps one listener per field, however often the window is opened.
        Description->onValueChanged.Clear();
        Description->onValueChanged.Subscribe([this](const std::string&) { CheckOKButtonEnabled(); });
    }
    if (GlobalVars::IsMobile()) {
        if (ReasonPopup) {
            ReasonPopup->onValueChanged.Clear();
            // Subscribed before the first entry is selected, so that a change raised by the
            // selection can already reach OnReasonSet.
            ReasonPopup->onValueChanged.Subscribe([this](int index) { OnReasonSet(index); });
            ReasonPopup->Select(0);
        }
    } else {
        if (CharacterSprite) {
            // The picture of a given character wins, even if it is null. Only without a character
            // is a free sprite looked up for the nick.
            std::shared_ptr<const platform::Sprite> sprite = character ? character->sprite : nullptr;
            if (!character && manager_.Services().freeCharacterSprite)
                sprite = manager_.Services().freeCharacterSprite(reportedNick);
            CharacterSprite->SetSprite(sprite);
        }
        if (ReasonTable) {
            ReasonTable->onSelectionChanged.Clear();
            ReasonTable->onSelectionChanged.Subscribe([this](int index) { OnReasonSet(index); });
            // The order has to match GetTypeFromPopup: 0 is abusive language, 1 cheating and 2
            // griefing. Moving an entry here alone would file reports under the wrong reason.
            ReasonTable->SetOptions({manager_.Loc().GetLoc(TranslateKey::AbusiveLanguage),
                                     manager_.Loc().GetLoc(TranslateKey::Cheating),
                                     manager_.Loc().GetLoc(TranslateKey::Griefing)});
            ReasonTable->Layout();
        }
    }
    // The description was emptied without notification, so the button state must be worked out
    // once by hand.
    CheckOKButtonEnabled();
}

// Every index other than 0 and 1 ends as Griefing, including -1, and Wordlist is never returned.
PlayerReportType ReportUserBox::GetTypeFromPopup(int index) {
    if (index == 0) return PlayerReportType::AbusiveLanguage;
    if (index == 1) return PlayerReportType::Cheating;
    return PlayerReportType::Griefing;
}

void ReportUserBox::OnReasonSet(int index) {
    if (manager_.Services().sounds.toggle) manager_.Services().sounds.toggle();
    reportType_ = GetTypeFromPopup(index);
    CheckOKButtonEnabled();
}

void ReportUserBox::CheckOKButtonEnabled() {
    if (!OkButton) return;
    // On mobile a reason counts as chosen from the start because the picker begins on entry 0;
    // elsewhere the table has to have a selected row.
    const bool reasonChosen = GlobalVars::IsMobile() || (ReasonTable && ReasonTable->SelectedIndex() >= 0);
    const std::string text = Description ? Description->Text() : std::string();
    // White space alone does not count: "  " keeps the button off, " x" turns it on.
    const bool hasText = text.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
    OkButton->SetInteractable(reasonChosen && hasText);
}

// sending_ lets a single click through, so a double click files one ticket.
void ReportUserBox::Ok() {
    if (sending_) return;
    sending_ = true;
    ClickSound();
    auto& reported = manager_.ReportedIds();
    // The second member of insert's result is false when the id was already in the set. The first
    // report of a player therefore only records the id, and rankTrust is called from the next one
    // on. The set belongs to the manager and outlives this box.
    if (!reported.insert(targetId_).second && manager_.Services().rankTrust)
        manager_.Services().rankTrust(targetId_, reportType_);
    StartStep(SubmitAndNotify());
    for (platform::SceneObject* o : disabledUIWhileSending)
        if (o) o->SetActive(false);
}

void ReportUserBox::CancelClick() {
    // While a ticket is on its way the box must stay, because the running step still reads its
    // members and destroys it at the end.
    if (sending_) return;
    ClickSound();
    DestroyBox();
}

platform::TimedStep ReportUserBox::SubmitAndNotify() {
    DialogServices& services = manager_.Services();
    JiraSendSettings settings;
    settings.SendAsync = settings.Translate = settings.AttachScreenshot = settings.AttachChatlog = true;
    settings.AttachPlayerLogs = false;
    std::pair<std::string, std::string> own;
    if (services.ownIdentity) own = services.ownIdentity();
    // A missing identity is replaced by a marker, which keeps the summary's shape the same with or
    // without the service.
    if (own.first.empty()) own.first = "<unknown>";
    if (own.second.empty()) own.second = "<unknown>";
    JiraTicketPlayerReport ticket;
    // Own identity first, then the target's id in quotes and the nick in brackets: a report on id
    // p7 with nick Fox ends in "reported 'p7' (Fox)".
    ticket.Summary = "'" + own.first + "' (" + own.second + ") reported '" + targetId_ + "' (" + targetName_ + ")";
    // Context and reason come first on lines of their own, for instance "ReportContext: Lobby" and
    // "Reason: Cheating", followed by the player's text.
    ticket.Description = "ReportContext: " + ContextName(context_) + "\r\nReason: " + TypeName(reportType_) + "\r\n" +
                         (Description ? Description->Text() : std::string());
    ticket.TicketType = static_cast<std::int32_t>(JiraIssueTypeName::UserReport);
    // Written by the outcome callback and read after the wait. Without a tracker it stays false,
    // and the handler below gets the failure text.
    auto filed = std::make_shared<bool>(false);
    if (services.sendIssue) {
        // Named locals: the callback and the nested step must outlive the suspension.
        JiraBridge::OutcomeCallback onOutcome = [filed](const JiraSendOutcome& o) { *filed = o.Filed(); };
        platform::TimedStep send = services.sendIssue(std::move(ticket), settings, onOutcome);
        co_await std::move(send);
    }
    if (handler_) {
        // Only a ticket the tracker took counts as reported.
        handler_(*filed ? manager_.Loc().GetLoc(SmartTLKey::ReportedPlayer,
                                                {{"nick", TalvenStringExt::SanitizeNick(targetName_)}})
                        : manager_.Loc().GetLoc(TranslateKey::SomethingWentWrong));
    }
    // Must be the last step, since the handler and the target's name are members of the box.
    DestroyBox();
}

}  // namespace scrivora
