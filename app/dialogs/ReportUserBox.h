#pragma once
// The report-player box: a reason, the player's explanation, and with the ticket the chat
// log and a screenshot. A second report of one player in a run also sends a trust rating.
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/CanceableBox.h"
#include "app/dialogs/ValuePickers.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class ReportUserBox final : public ColoredBackgroundBox {
public:
    using ColoredBackgroundBox::ColoredBackgroundBox;

    platform::Image* CharacterSprite = nullptr;
    platform::Label* Title = nullptr;
    platform::InputField* Description = nullptr;
    RowTable* ReasonTable = nullptr;     // desktop layout
    ValuePicker* ReasonPopup = nullptr;  // phone layout
    platform::Button* OkButton = nullptr;
    int AddSizeToNick = 10;
    std::vector<platform::SceneObject*> disabledUIWhileSending;

    void OpenReportWindow(PlayerReportContext context, const std::string& reportedNick, const std::string& reportedId,
                          const std::optional<DialogCharacter>& character,
                          std::function<void(const std::string&)> reportSentHandler);
    void OnReasonSet(int index);
    static PlayerReportType GetTypeFromPopup(int index);
    void CheckOKButtonEnabled();
    void Ok();
    void CancelClick() override;
    PlayerReportType ReportType() const { return reportType_; }

    static std::string ContextName(PlayerReportContext context);
    static std::string TypeName(PlayerReportType type);

protected:
    void OnEnabled() override;

private:
    platform::TimedStep SubmitAndNotify();
    Callback<void(const std::string&)> handler_;
    std::string targetId_, targetName_;
    PlayerReportType reportType_ = PlayerReportType::Cheating;
    PlayerReportContext context_ = PlayerReportContext::Lobby;
    bool sending_ = false;
};

}  // namespace scrivora
