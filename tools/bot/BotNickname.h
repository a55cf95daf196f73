#pragma once
// The bot's nickname, chosen as a player chooses it: a new account answers the game's own
// nickname dialog; an account named otherwise is renamed through the backend's nickname
// script. Nicknames are unique at the services, so a name another account holds gets a
// number appended ("Host" → "Host2", within the 12 characters a nickname may have).
#include <memory>
#include <optional>
#include <string>

#include "account/PlayfabUsernameReg.h"
#include "tools/bot/BotLog.h"
#include "tools/bot/BotScreen.h"

namespace scrivora {
class OnlineServices;
}

namespace scrivora::bot {

// The nickname of the attempt'th try: the name itself, then with 2, 3, … appended (the
// name cut so the whole stays within 12 characters).
std::string NicknameCandidate(const std::string& name, int attempt);
// Whether a nickname is one NicknameCandidate gives for the name.
bool IsNicknameOf(const std::string& nickname, const std::string& name);

class BotNickname {
public:
    static constexpr int kMaxAttempts = 20;
    // The game asks a new account within this after the login, else the bot asks directly.
    static constexpr double kDialogWaitSeconds = 20.0;

    explicit BotNickname(std::string name) : name_(std::move(name)) {}
    ~BotNickname();

    // After the login, once a frame. True once the account has its nickname or the bot gave
    // up (logged); the nickname then is Registered() (empty when it gave up).
    bool Step(BotScreen& screen, BotLog& log, OnlineServices& online, double now);
    const std::string& Registered() const { return registered_; }
    // The game's nickname dialog is shown while the bot answers it.
    bool AnsweringDialog(const BotScreen& screen) const;
    // Before the client stops: no script request outlives it.
    void Drop() { script_.reset(); }

private:
    bool StepDialog(BotScreen& screen, BotLog& log, OnlineServices& online, double now);
    void AskScript(BotLog& log, OnlineServices& online);
    void Done(BotLog& log, const std::string& nickname, const std::string& how);

    std::string name_;
    std::string registered_;
    bool done_ = false;
    bool started_ = false;
    double since_ = 0;
    int attempt_ = 0;
    bool submitted_ = false;
    bool scriptPending_ = false;
    std::unique_ptr<PlayfabUsernameReg> script_;
    // The script's answers arrive after a frame: they land here and the next step reads them.
    std::shared_ptr<std::optional<PlayfabUsernameReg::NameChangeResult>> answer_ =
        std::make_shared<std::optional<PlayfabUsernameReg::NameChangeResult>>();
};

}  // namespace scrivora::bot
