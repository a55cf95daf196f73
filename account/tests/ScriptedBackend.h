/*
 * Answers backend calls inside Call itself, so a callback has already run when Call returns. Call
 * first logs the operation and request in calls, which Count tallies by name, and then looks for
 * an answer in script, which the test fills beforehand. The login state is separate from the
 * script: it is just whether ticket holds text.
 */
#pragma once
// A backend client whose answers the test scripts: each call is recorded, and answered at
// once from the script for its operation (the last entry repeats), or kept pending.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "account/BackendClient.h"

namespace scrivora::testing_account {

struct ScriptedBackend final : BackendClient {
    struct Answer {
        bool ok = true;
        platform::Json result = platform::Json::object();
        BackendError error;
    };
    struct Sent {
        std::string api;
        platform::Json request;
    };
    std::map<std::string, std::deque<Answer>> script;
    std::vector<Sent> calls;
    std::string ticket;

    static Answer Error(int code, std::string name) {
        return Answer{false, {}, BackendError{code, std::move(name), "scripted"}};
    }
    static Answer Ok(platform::Json result) { return Answer{true, std::move(result), {}}; }

    void Call(std::string_view api, platform::Json request, Success onSuccess, Failure onError) override {
        calls.push_back({std::string(api), request});
        auto it = script.find(std::string(api));
        if (it == script.end() || it->second.empty()) return;  // never answered
        // Copied because pop_front destroys the queue's front element, and because a callback may
        // call again or change script while the answer is in use.
        const Answer answer = it->second.front();
        // With an error then a success queued, the first call fails and later ones succeed.
        if (it->second.size() > 1) it->second.pop_front();
        if (answer.ok) {
            if (onSuccess) onSuccess(answer.result);
        } else if (onError) {
            onError(answer.error);
        }
    }
    bool IsClientLoggedIn() const override { return !ticket.empty(); }
    void SetSessionTicket(std::string t) override { ticket = std::move(t); }
    void ForgetLogin() override { ticket.clear(); }

    std::size_t Count(const std::string& api) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.api == api ? 1 : 0;
        return n;
    }
};

}  // namespace scrivora::testing_account
