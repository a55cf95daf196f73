#pragma once
// The platform's Google sign-in, which yields a server auth code for the app's web client id
// (handed to the backend unchanged). How a platform does it is its own affair; the account
// panel configures it once per run and continues on the main thread when it ends.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestAuthCode = true;
    bool forceTokenRefresh = false;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestProfile = false;
    bool hidePopups = false;
};

struct GoogleSignInOutcome {
    enum class Status { Canceled, Faulted, Completed };
    Status status = Status::Canceled;
    bool hasError = false;  // a faulted sign-in carries an error object
    // The error's inner errors: the provider's status code and message of each sign-in error.
    std::vector<std::pair<int, std::string>> innerErrors;
    std::optional<std::string> serverAuthCode;  // none: completed without a user
};

class GoogleSignIn {
public:
    virtual ~GoogleSignIn() = default;
    virtual bool HasConfiguration() const = 0;
    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    // `done` may run on another thread; the caller moves it to the main thread.
    virtual void SignIn(std::function<void(GoogleSignInOutcome)> done) = 0;
};

// Stands for the platform's Google sign-in where there is none (the desktop's local services,
// tests): the answer comes from `answer`, and a completed sign-in's code is what the local
// backend accepts ("fake-google:<account name>").
class FakeGoogleSignIn final : public GoogleSignIn {
public:
    using Answer = Callback<void(std::function<void(GoogleSignInOutcome)> done)>;
    explicit FakeGoogleSignIn(Answer answer) : answer_(std::move(answer)) {}

    static constexpr const char* kCodePrefix = "fake-google:";
    static GoogleSignInOutcome SignedInAs(const std::string& account) {
        GoogleSignInOutcome outcome;
        outcome.status = GoogleSignInOutcome::Status::Completed;
        outcome.serverAuthCode = kCodePrefix + account;
        return outcome;
    }

    bool HasConfiguration() const override { return configuration_.has_value(); }
    void Configure(const GoogleSignInConfiguration& configuration) override { configuration_ = configuration; }
    void SignIn(std::function<void(GoogleSignInOutcome)> done) override {
        ++signIns_;
        if (answer_) answer_(std::move(done));
    }
    const std::optional<GoogleSignInConfiguration>& Configuration() const { return configuration_; }
    int SignIns() const { return signIns_; }

private:
    Answer answer_;
    std::optional<GoogleSignInConfiguration> configuration_;
    int signIns_ = 0;
};

}  // namespace scrivora
