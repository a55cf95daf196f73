#pragma once
// The store's in-app review service: prepare a review flow, then launch it with what the
// preparation gave. The answers come later, on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scrivora {

enum class ReviewErrorCode : int { NoError = 0, PlayStoreNotFound = 1, NetworkError = 2, InternalError = 3 };
std::string ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {};

class StoreReviewClient {
public:
    virtual ~StoreReviewClient() = default;
    using Requested = std::function<void(bool ok, ReviewErrorCode error, std::shared_ptr<ReviewInfo> info)>;
    using Launched = std::function<void(bool ok, ReviewErrorCode error)>;
    virtual void RequestReviewFlow(Requested done) = 0;
    virtual void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, Launched done) = 0;
};

// A fake that stands for the phone store's in-app review (there is none on this
// platform): it answers every request and launch at once with the scripted results and
// records the calls.
class ScriptedStoreReview final : public StoreReviewClient {
public:
    ReviewErrorCode requestResult = ReviewErrorCode::NoError;
    ReviewErrorCode launchResult = ReviewErrorCode::NoError;
    int requests = 0, launches = 0;

    void RequestReviewFlow(Requested done) override {
        ++requests;
        const bool ok = requestResult == ReviewErrorCode::NoError;
        done(ok, requestResult, ok ? std::make_shared<ReviewInfo>() : nullptr);
    }
    void LaunchReviewFlow(std::shared_ptr<ReviewInfo>, Launched done) override {
        ++launches;
        done(launchResult == ReviewErrorCode::NoError, launchResult);
    }
};

}  // namespace scrivora
