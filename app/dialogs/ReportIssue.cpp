// The feedback form: validates the fields, closes on submit and files the ticket from the host so
// the outcome is told once the tracker answered.
#include "app/dialogs/ReportIssue.h"

#include <algorithm>
#include <memory>

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "app/text/LocalizeDropdown.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// Cuts white space off both ends. For " 42\n" the first kept index is 1 and the last is 2, so
// substr(1, 2) gives "42". A text of nothing but white space returns early, as there is no index
// to count from.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

// Compares with '0' to '9' directly, which depends on no locale and is well defined for negative
// char values. "12" passes; "-5" and "1.5" do not.
bool IsOnlyNumber(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ReportIssue::Show(platform::Component& host) {
    host_ = &host;
    // The fields are emptied without notification below, so no listener would switch the button
    // off; it has to be done here.
    if (ButtonSubmitForm) ButtonSubmitForm->SetInteractable(false);
    for (platform::InputField* field : {Topic, Description}) {
        if (!field) continue;
        // Old listeners go first, otherwise each further Show would add another one to the same
        // field.
        field->onValueChanged.Clear();
        field->onValueChanged.Subscribe([this](const std::string&) { UpdateFormOnValidity(); });
        field->SetTextWithoutNotify("");
    }
    if (IssueTypePopup) IssueTypePopup->Select(0);
}

void ReportIssue::UpdateFormOnValidity() {
    if (ButtonSubmitForm) ButtonSubmitForm->SetInteractable(HasTopicAndDescription());
}

// Looks at length only, so a single space already counts as text here.
bool ReportIssue::HasTopicAndDescription() const {
    return Topic && Description && !Topic->Text().empty() && !Description->Text().empty();
}

// True only if both fields hold nothing but digits after trimming: "123" with " 45 " is true,
// "123" with "lobby 45" is false. Two fields of blanks also give true, because an empty text
// counts as digits.
bool ReportIssue::TextInputIsOnlyNumbers() const {
    return Topic && Description && IsOnlyNumber(Trim(Topic->Text())) && IsOnlyNumber(Trim(Description->Text()));
}

ZoReportIssueType ReportIssue::IssueTypeFromKey(const std::string& key) {
    static const std::pair<const char*, ZoReportIssueType> kKeys[] = {
        {"UIKey.ReportIssueTypeConnection", ZoReportIssueType::ServerCantConnect},
        {"UIKey.ReportIssueTypeGameDropped", ZoReportIssueType::ServerGameDropped},
        {"UIKey.ReportIssueTypeOther", ZoReportIssueType::ServerOther},
        {"UIKey.ReportIssueTypePerformance", ZoReportIssueType::GameplayPerformance},
        {"UIKey.ReportIssueTypeBug", ZoReportIssueType::GameplayBug},
        {"UIKey.ReportIssueTypeSuggestion", ZoReportIssueType::GameplaySuggestion},
    };
    for (const auto& [k, type] : kKeys)
        if (key == k) return type;
    // A key that is not in the table, such as an empty one, is treated as a gameplay bug.
    return ZoReportIssueType::GameplayBug;
}

// The localizer is asked first because its translation key does not depend on the order of the
// entries. The picker's index is cast straight to the enum, so its entries must keep the enum's
// order: index 3 becomes GameplayPerformance. With nothing selected (-1) the result is
// GameplayBug.
ZoReportIssueType ReportIssue::GetIssueTypeFromDropdown() const {
    if (IssueTypeDropdownLocalizer) return IssueTypeFromKey(IssueTypeDropdownLocalizer->GetTranslationKeyForSelected());
    if (IssueTypePopup) {
        const int index = IssueTypePopup->SelectedIndex();
        if (index >= 0 && index <= 5) return static_cast<ZoReportIssueType>(index);
    }
    return ZoReportIssueType::GameplayBug;
}

// Folds six form types into four tracker types; performance problems are filed together with
// suggestions.
JiraIssueTypeName ReportIssue::ConvertIssueType(ZoReportIssueType type) {
    switch (type) {
        case ZoReportIssueType::ServerCantConnect: return JiraIssueTypeName::ServerMajor;
        case ZoReportIssueType::ServerGameDropped:
        case ZoReportIssueType::ServerOther: return JiraIssueTypeName::ServerMinor;
        case ZoReportIssueType::GameplayPerformance:
        case ZoReportIssueType::GameplaySuggestion: return JiraIssueTypeName::GameplaySuggestion;
        case ZoReportIssueType::GameplayBug: return JiraIssueTypeName::GameplayBug;
    }
    // Reached only by a value outside the enum, for example after a bad cast.
    return JiraIssueTypeName::GameplayBug;
}

// The strings are taken by value because the coroutine outlives the call that started it. The
// services are held by reference and must stay alive until the step has finished.
platform::TimedStep ReportIssue::SendIssue(DialogServices& services, std::string topic, std::string description,
                                           ZoReportIssueType type, bool translate, bool addScreenshot, bool sendLogs,
                                           bool async, std::function<void(bool filed)> onDone) {
    JiraSendSettings settings;
    settings.SendAsync = async;
    settings.Translate = translate;
    settings.AttachScreenshot = addScreenshot;
    settings.AttachPlayerLogs = sendLogs;
    settings.AttachChatlog = false;
    JiraTicketUserIssue ticket;
    ticket.Summary = std::move(topic);
    ticket.Description = std::move(description);
    ticket.TicketType = static_cast<std::int32_t>(ConvertIssueType(type));
    // Shared between this step and the outcome callback. It stays false if no outcome arrives or
    // there is no tracker, so onDone then reports a failure.
    auto filed = std::make_shared<bool>(false);
    if (services.sendIssue) {
        // Named locals: the callback and the nested step must outlive the suspension.
        JiraBridge::OutcomeCallback onOutcome = [filed](const JiraSendOutcome& o) { *filed = o.Filed(); };
        platform::TimedStep send = services.sendIssue(std::move(ticket), settings, onOutcome);
        co_await std::move(send);
    } else {
        LogHelper::Warn("Not sending ticket: no issue tracker");
    }
    if (onDone) onDone(*filed);
}

void ReportIssue::Hide() {
    if (manager_.Services().sounds.back) manager_.Services().sounds.back();
    manager_.DisableBox(this);
}

// Checks the input again although the button is disabled for empty fields, since the method can be
// called without the button.
void ReportIssue::TrySendIssueUserInvoked() {
    if (!HasTopicAndDescription()) {
        LogHelper::Debug("Not sending ticket: Topic or description are missing!");
        return;
    }
    if (TextInputIsOnlyNumbers()) {
        LogHelper::Debug("Not sending ticket: Text contains only numbers ...");
        return;
    }
    DialogServices& services = manager_.Services();
    // Translation is asked for only when the service exists and says the language is not English;
    // without the service it stays off.
    const bool translate = services.uiLanguageIsEnglish && !services.uiLanguageIsEnglish();
    // The step runs on the host, or on the manager if Show was never called, and not on this form,
    // which is disabled a few lines below.
    platform::Component& host = host_ ? *host_ : static_cast<platform::Component&>(manager_);
    // The player hears of the outcome once the tracker answered, not before.
    BoxManager* manager = &manager_;
    // The answer may come after the manager is gone, so the callback captures this handle and
    // tests it before it touches the pointer. It does not capture the form.
    auto alive = manager_.GetHandle();
    // The field texts are copied into the step here, so nothing the player does to the form later
    // changes the ticket. The screenshot is always requested, the logs only if the toggle exists
    // and is on.
    host.StartStep(SendIssue(services, Topic->Text(), Description->Text(), GetIssueTypeFromDropdown(), translate, true,
                             SendLogsToggle && SendLogsToggle->IsOn(), true, [manager, alive](bool filed) {
                                 if (!alive) return;
                                 manager->ShowInfoBox(manager->Loc().GetLoc(
                                     filed ? TranslateKey::ReportIssueConfirmation : TranslateKey::SomethingWentWrong));
                             }));
    if (services.sounds.click) services.sounds.click();
    // Comes last because the texts and the issue type are read from the form above.
    manager_.DisableBox(this);
}

}  // namespace scrivora
