#pragma once
// A new bot's account, made on the account panel as a new player makes it: sign up by
// mail, the birth month and year, the terms and the privacy policy (and, when asked, the
// consent to data collection; a player's is off until ticked), mail address and
// password, close the paper, then log in with them, which links the device. The address
// and password are made up per sign-up and live only in this object: never logged, never
// stored (the device login serves every later start).
#include <map>
#include <string>

#include "tools/bot/BotLog.h"
#include "tools/bot/BotScreen.h"

namespace scrivora::bot {

class SignUpBotPlay {
public:
    // `shareData`: the terms page's data-collection consent is ticked too.
    SignUpBotPlay(std::string mail, std::string password, bool shareData = false)
        : mail_(std::move(mail)), password_(std::move(password)), shareData_(shareData) {}

    // Acts on at most one widget of the panel; false when none of its widgets is shown.
    bool Step(BotScreen& screen, BotLog& log, double now);

private:
    bool Press(BotScreen& screen, BotLog& log, const char* name, double now);
    bool Fill(BotScreen& screen, BotLog& log, const char* name, const std::string& text, const char* shownAs);

    std::string mail_;
    std::string password_;
    bool shareData_;
    std::map<std::string, double> pressedAt_;
};

}  // namespace scrivora::bot
