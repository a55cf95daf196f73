// Chooses the bot's nickname through the game's own dialog or a rename, trying the next candidate
// when the services refuse one.
#include "tools/bot/BotNickname.h"

#include <algorithm>

#include "account/PlayfabData.h"
#include "client/OnlineServices.h"

namespace scrivora::bot {

namespace {

// Gets the account a nickname through the dialog or the script, one Step a frame until Done sets
// done_. Step keeps a nickname that IsNicknameOf recognises, sends an account named otherwise to
// the script at once, and gives one without a nickname time to meet the dialog before the script
// takes over. Both ways build their text with NicknameCandidate and share attempt_, so refusals in
// the dialog count for the script too. Once script_ exists, the dialog is no longer looked at.
constexpr std::size_t kMaxNicknameLength = 12;

using Status = PlayfabUsernameReg::ChangeNickResult;

}  // namespace

std::string NicknameCandidate(const std::string& name, int attempt) {
    if (attempt <= 0) return name.substr(0, kMaxNicknameLength);
    // The number is attempt + 1, so the second try carries 2. LongBotName-7 gives LongBotName- at
    // attempt 0, LongBotName2 at attempt 1 and LongBotNam10 at attempt 9: a longer number cuts
    // more of the name.
    const std::string suffix = std::to_string(attempt + 1);
    return name.substr(0, kMaxNicknameLength - std::min(suffix.size(), kMaxNicknameLength)) + suffix;
}

bool IsNicknameOf(const std::string& nickname, const std::string& name) {
    if (nickname.empty()) return false;
    for (int attempt = 0; attempt < BotNickname::kMaxAttempts; ++attempt)
        if (NicknameCandidate(name, attempt) == nickname) return true;
    return false;
}

BotNickname::~BotNickname() = default;

// While this holds, the run leaves CloseButton alone; otherwise it could take the dialog for a
// notice and close it while the bot types.
bool BotNickname::AnsweringDialog(const BotScreen& screen) const {
    return !done_ && screen.FindShown("NickInputField") != nullptr;
}

void BotNickname::Done(BotLog& log, const std::string& nickname, const std::string& how) {
    done_ = true;
    registered_ = nickname;
    log.Line(nickname.empty() ? "no nickname: " + how : "nickname registered as '" + nickname + "' " + how);
}

bool BotNickname::Step(BotScreen& screen, BotLog& log, OnlineServices& online, double now) {
    if (done_) return true;
    const PlayfabData* user = online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
    if (!started_) {
        started_ = true;
        since_ = now;
        const std::string current = user && user->PlayfabUserNameAvailable ? user->PlayfabUserName : "";
        if (IsNicknameOf(current, name_)) {
            Done(log, current, "(kept from an earlier run)");
            return true;
        }
        // A new account is asked by the game; an account named otherwise is renamed.
        if (!current.empty()) AskScript(log, online);
    }
    if (scriptPending_ || script_) {
        if (scriptPending_ && !answer_->has_value()) return false;
        if (answer_->has_value()) {
            // Copied out before the slot is emptied; the next step must not read the same answer a
            // second time.
            const PlayfabUsernameReg::NameChangeResult result = **answer_;
            answer_->reset();
            scriptPending_ = false;
            const std::string tried = NicknameCandidate(name_, attempt_);
            if (result.Status == Status::SUCCESS || result.Status == Status::NOT_CHANGED) {
                // As the game's dialog does: the record carries the nickname from now on.
                if (online.network.PlayfabUser) online.network.PlayfabUser->SetName(tried);
                Done(log, tried, "(through the nickname script)");
                return true;
            }
            log.Line("nickname '" + tried + "' not registered (" + std::to_string(static_cast<int>(result.Status)) +
                     ")");
            // Only a taken nickname leads to another candidate; any other status ends the tries at
            // once. attempt_ starts at 0, so the twentieth refusal makes it 20 and ends them too.
            if (result.Status != Status::ALREADY_TAKEN || ++attempt_ >= kMaxAttempts) {
                Done(log, "", "the nickname script refused every try");
                return true;
            }
            AskScript(log, online);
        }
        return false;
    }
    if (StepDialog(screen, log, online, now)) return true;
    // submitted_ holds the fallback back while the dialog's own request may be under way, even if
    // the input is hidden meanwhile.
    if (!submitted_ && screen.FindShown("NickInputField") == nullptr && now - since_ > kDialogWaitSeconds) {
        log.Line("the game did not ask for a nickname within " + std::to_string(static_cast<int>(kDialogWaitSeconds)) +
                 " s: registering it through the nickname script");
        AskScript(log, online);
    }
    return false;
}

bool BotNickname::StepDialog(BotScreen& screen, BotLog& log, OnlineServices& online, double) {
    const PlayfabData* user = online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
    // Success is read from the account record, not from the dialog, and before the Idle check, so
    // a dialog that has closed does not hide it.
    if (submitted_ && user && user->PlayfabUserNameAvailable && !user->PlayfabUserName.empty()) {
        Done(log, user->PlayfabUserName, "(on the game's nickname dialog)");
        return true;
    }
    if (!screen.Idle()) return false;
    platform::SceneObject* field = screen.FindUsable("NickInputField");
    if (field == nullptr) return false;
    const std::string candidate = NicknameCandidate(name_, attempt_);
    if (submitted_) {
        // The input is usable again: the services refused the nickname.
        log.Line("the nickname dialog refused '" + candidate + "': '" + screen.TextOf("ErrorMsgTMP") + "'");
        submitted_ = false;
        if (++attempt_ >= kMaxAttempts) {
            Done(log, "", "the nickname dialog refused every try");
            return true;
        }
        return false;
    }
    // The text is read back on a later step, and the button is pressed only once the field holds
    // exactly the candidate.
    if (screen.TextOf("NickInputField") != candidate) {
        log.Line("type the nickname '" + candidate + "' into the game's nickname dialog");
        screen.TypeInto(*field, candidate);
        return false;
    }
    if (platform::SceneObject* action = screen.FindUsable("ActionButton")) {
        log.Line("press ActionButton (register the nickname)");
        screen.Click(*action);
        submitted_ = true;
    }
    return false;
}

void BotNickname::AskScript(BotLog& log, OnlineServices& online) {
    if (!script_) {
        // Built once and kept for later tries. The hooks hold a plain pointer to online and look
        // the user up at each call, so online must outlive script_.
        PlayfabUsernameReg::Hooks hooks;
        OnlineServices* services = &online;
        hooks.isLoggedIn = [services] { return services->backend.IsClientLoggedIn(); };
        hooks.user = [services]() -> const PlayfabData* {
            return services->network.PlayfabUser ? &*services->network.PlayfabUser : nullptr;
        };
        hooks.markShouldSendLogs = NullSeam{"a bot sends no session logs; its own log has the refusal"};
        script_ = std::make_unique<PlayfabUsernameReg>(online.backend, std::move(hooks));
    }
    const std::string candidate = NicknameCandidate(name_, attempt_);
    log.Line("register the nickname '" + candidate + "' through the nickname script");
    scriptPending_ = true;
    // The callback holds the slot weakly: once the BotNickname is gone, lock gives null and a late
    // answer is dropped.
    std::weak_ptr<std::optional<PlayfabUsernameReg::NameChangeResult>> slot = answer_;
    script_->TryRegisterNick(candidate, [slot](PlayfabUsernameReg::NameChangeResult result) {
        if (auto answer = slot.lock()) *answer = std::move(result);
    });
}

}  // namespace scrivora::bot
