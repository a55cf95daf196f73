// The join-by-room-code box: normalises the typed code with ICU's root upper case and joins only a
// valid one.
#include "menus/frontdoor/RoomCodePrompt.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/persistence/PersistentSettings.h"
#include "lobby/RoomCodeGenerator.h"
#include "platform/text/CaseMapping.h"

namespace scrivora {

namespace {
// ICU's root locale: the same upper case on every machine (no Turkish dotted I).
constexpr std::string_view kInvariantLocale = "root";
}  // namespace

std::optional<std::string> RoomCodePrompt::NormaliseRoomCode(std::string_view typed) {
    // Validity is tested on the result because both steps can change the length: " abcd " becomes
    // the valid "ABCD", while "abcß" becomes "ABCSS", which is one character too long.
    const std::string code = platform::ToUpper(PersistentString::Trim(std::string(typed)), kInvariantLocale);
    if (!RoomCodeGenerator::IsValidRoomCode(code)) return std::nullopt;
    return code;
}

bool RoomCodePrompt::OnCodeInput(const std::string& text) { return RoomCodeGenerator::IsValidRoomCode(text); }

void RoomCodePrompt::OpenPrompt() {
    // Without a box manager there is nothing to show the entry, so the call does nothing.
    if (!services_.boxes) return;
    GetTextRequest request;
    request.prompt =
        services_.loc ? services_.loc->GetLoc(TranslateKey::EnterRoomCode) : EnumToString(TranslateKey::EnterRoomCode);
    // The box keeps this callback with a raw pointer to the prompt, so the prompt has to outlive
    // the open box.
    request.submit = [this](const std::string& code) { TryJoin(code); };
    request.validator = &RoomCodePrompt::OnCodeInput;
    // Matches the four characters of a valid code.
    request.maxLength = 4;
    request.okOnEnter = true;
    request.blockerShown = true;
    request.blockerButtonEnabled = false;
    services_.boxes->ShowGetTextBox(std::move(request), MsgPriority::LowPriority);
}

// Normalises and checks again even though the box validates, because the validator saw the text as
// typed. The connection only receives the normalised code, and a failed check joins nothing and
// ends in the info box.
void RoomCodePrompt::TryJoin(const std::string& code) {
    if (services_.clickSound) services_.clickSound();
    if (const auto normalised = NormaliseRoomCode(code)) {
        if (services_.joinByRoomCode) services_.joinByRoomCode(*normalised);
        return;
    }
    if (services_.boxes)
        services_.boxes->ShowInfoBox(services_.loc ? services_.loc->GetLoc(TranslateKey::InvalidRoomCode)
                                                   : EnumToString(TranslateKey::InvalidRoomCode),
                                     true);
}

}  // namespace scrivora
