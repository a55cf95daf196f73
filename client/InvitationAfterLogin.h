#pragma once
// The start-up invitation ("+connect_lobby CODE") joins once the login has ended. A new
// account is asked for its nickname at that moment; it joins once it has chosen one, so
// it does not enter the lobby nameless. It joins without one when the player closes the
// dialog, or when no dialog opens within a few seconds.
#include <functional>
#include <string>

#include "platform/runtime/Component.h"

namespace scrivora {

class InvitationAfterLogin final : public platform::Component {
public:
    static constexpr double kDialogWaitSeconds = 5.0;

    // Passed whole at construction by the root (ClientComposition::Build), each from the
    // login, the nickname dialog and the lobby flow; a whole-client test of an invited new
    // account reaches every one (BotLoopbackTest, WindowMatchTest).
    struct Hooks {
        std::function<bool()> loggedIn;
        std::function<bool()> hasNickname;
        std::function<bool()> nicknameDialogOpen;
        std::function<void(const std::string& code)> join;
    };
    InvitationAfterLogin(std::string code, Hooks hooks) : code_(std::move(code)), hooks_(std::move(hooks)) {}

    bool Joined() const { return joined_; }

protected:
    void OnUpdate() override;

private:
    void Join();

    std::string code_;
    Hooks hooks_;
    bool joined_ = false;
    bool sawDialog_ = false;
    double loggedInAt_ = -1;
};

}  // namespace scrivora
