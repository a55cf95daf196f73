// Signs a new bot up on the account panel page by page, as a new player does.
#include "tools/bot/SignUpBotPlay.h"

#include <string_view>

#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDriver.h"

namespace scrivora::bot {

namespace {

// Each Step walks the panel's pages in a fixed order, acts on the first widget that is usable and
// due, and returns, so later pages are reached only once nothing earlier takes the turn. Fill and
// Press share the work: text goes only into an empty field, and a press is limited per widget name
// by the times kept in pressedAt_. Progress is read from the screen itself, not from a stored page
// number.
constexpr double kPressAgainSeconds = 3.0;
// A birth date well past the age limit: April 1995.
constexpr const char* kBirthMonthItem = "Item 3: April";
constexpr const char* kBirthYear = "1995";

}  // namespace

bool SignUpBotPlay::Press(BotScreen& screen, BotLog& log, const char* name, double now) {
    platform::SceneObject* button = screen.FindUsable(name);
    if (button == nullptr) return false;
    // A button pressed at 10.0 is refused at 12.9 and taken again at 13.0. The refusal returns
    // false, so Step may go on to later widgets.
    if (const auto at = pressedAt_.find(name); at != pressedAt_.end() && now - at->second < kPressAgainSeconds)
        return false;
    pressedAt_[name] = now;
    log.Line(std::string("press ") + name);
    screen.Click(*button);
    return true;
}

bool SignUpBotPlay::Fill(BotScreen& screen, BotLog& log, const char* name, const std::string& text,
                         const char* shownAs) {
    platform::SceneObject* field = screen.FindUsable(name);
    // A field that holds text is done, which lets the next Step move on to the following field.
    if (field == nullptr || !screen.TextOf(name).empty()) return false;
    // The log gets the description in shownAs, never the text, because the text may be the
    // password.
    log.Line(std::string("type ") + shownAs + " into " + name);
    screen.TypeInto(*field, text);
    return true;
}

bool SignUpBotPlay::Step(BotScreen& screen, BotLog& log, double now) {
    if (Press(screen, log, "HangingPaperCloseButton", now)) return true;
    if (Press(screen, log, "ButtonSignupViaMail", now)) return true;
    // The birth date page.
    if (platform::SceneObject* item = screen.FindUsable(kBirthMonthItem)) {
        log.Line(std::string("pick ") + kBirthMonthItem);
        // The open list is handled before the Month button, whose caption still reads "-" until an
        // item is picked.
        screen.Click(*item);
        return true;
    }
    if (Fill(screen, log, "Year", kBirthYear, "the birth year")) return true;
    if (platform::SceneObject* month = screen.FindUsable("Month")) {
        platform::SceneObject* caption = platform::UiDriver::FindByName(*month, "Caption", true);
        const platform::Label* label = caption ? caption->GetComponent<platform::Label>() : nullptr;
        // A caption of "-" means no month is chosen, so the list is opened; anything else submits
        // the page. Both branches return, so no later page is tried while Month is usable.
        if (label != nullptr && label->Text() == "-") return Press(screen, log, "Month", now);
        return Press(screen, log, "SubmitButton", now);
    }
    // The terms page.
    for (const char* name : {"AcceptToSToggle", "AcceptPPToggle", "AcceptDataToggle"}) {
        if (!shareData_ && std::string_view(name) == "AcceptDataToggle") continue;
        platform::SceneObject* box = screen.FindUsable(name);
        const auto* toggle = box ? box->GetComponent<platform::Toggle>() : nullptr;
        // Returning even when the press is refused keeps ButtonAccept waiting until the boxes are
        // on. The press limit also matters here, as a second click would untick the box.
        if (toggle != nullptr && !toggle->IsOn()) return Press(screen, log, name, now);
    }
    if (Press(screen, log, "ButtonAccept", now)) return true;
    // The sign-up form, then the login form with the same address and password.
    if (Fill(screen, log, "InputFieldRegistrationMail", mail_, "the mail address")) return true;
    if (Fill(screen, log, "InputFieldRegistrationPassword", password_, "the password")) return true;
    if (Press(screen, log, "ButtonSendSignupRequest", now)) return true;
    if (Fill(screen, log, "InputFieldLoginMail", mail_, "the mail address")) return true;
    if (Fill(screen, log, "InputFieldLoginPassword", password_, "the password")) return true;
    return Press(screen, log, "ButtonSendLoginRequest", now);
}

}  // namespace scrivora::bot
