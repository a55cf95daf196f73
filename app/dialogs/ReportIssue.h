#pragma once
// The feedback form: topic, description, issue type and a toggle for the player's logs.
// It closes at once on submit; the ticket is filed on the host (the dialog manager, which
// outlives the form) and the player learns afterwards whether the tracker took it.
#include <functional>
#include <string>

#include "app/dialogs/DialogServices.h"
#include "app/dialogs/ValuePickers.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

class BoxManager;
class LocalizeDropdown;

enum class ZoReportIssueType {
    ServerCantConnect = 0,
    ServerGameDropped = 1,
    ServerOther = 2,
    GameplayPerformance = 3,
    GameplayBug = 4,
    GameplaySuggestion = 5,
};

class ReportIssue final : public platform::Component {
public:
    explicit ReportIssue(BoxManager& manager) : manager_(manager) {}

    platform::InputField* Topic = nullptr;
    platform::InputField* Description = nullptr;
    LocalizeDropdown* IssueTypeDropdownLocalizer = nullptr;
    ValuePicker* IssueTypePopup = nullptr;
    platform::Toggle* SendLogsToggle = nullptr;
    platform::Button* ButtonSubmitForm = nullptr;

    void Show(platform::Component& host);
    void TrySendIssueUserInvoked();
    void Hide();
    void UpdateFormOnValidity();
    bool HasTopicAndDescription() const;
    bool TextInputIsOnlyNumbers() const;
    ZoReportIssueType GetIssueTypeFromDropdown() const;
    static JiraIssueTypeName ConvertIssueType(ZoReportIssueType type);
    static ZoReportIssueType IssueTypeFromKey(const std::string& translationKey);
    // Files a user issue; `onDone` learns whether the tracker created it.
    static platform::TimedStep SendIssue(DialogServices& services, std::string topic, std::string description,
                                         ZoReportIssueType type, bool translate, bool addScreenshot, bool sendLogs,
                                         bool async, std::function<void(bool filed)> onDone);

private:
    BoxManager& manager_;
    platform::Component* host_ = nullptr;
};

// True when the text consists of decimal digits only; an empty text counts as digits only.
bool IsOnlyNumber(const std::string& text);

}  // namespace scrivora
