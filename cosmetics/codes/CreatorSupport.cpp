// The support-a-creator panel: looks creators up by code and shows their logo, cached for the run
// and never handed out for another creator.
#include "cosmetics/codes/CreatorSupport.h"

#include <vector>

#include "account/PlayfabHasAgeChecker.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/persistence/PersistentSettings.h"
#include "core/PlatformIntegration.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/PngImage.h"
#include "platform/codec/TextEncoding.h"
#include "platform/render/Texture.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/AwaitWebRequest.h"

namespace scrivora {

namespace {

// The logo of this run, for the address it came from, and the callers waiting for a
// download already under way.
struct LogoCache {
    // Address the kept sprite was loaded from; the sprite is served only while this equals the
    // stored creator's logo address.
    std::string url;
    std::shared_ptr<const platform::Sprite> sprite;
    // Empty while no download has a wanted result. ForgetCachedLogo empties it, and a download
    // that then ends with a different address here has its image dropped.
    std::string loadingUrl;
    // Callers still owed an answer. The next download to end takes the whole list and calls each
    // entry once, with null if there is no image.
    std::vector<std::function<void(std::shared_ptr<const platform::Sprite>)>> waiting;
};

// One cache for the whole run, shared by every panel and screen because GetCreatorLogo is static.
// It has no lock, hence main thread only.
LogoCache& Logo() {
    static LogoCache cache;
    return cache;
}

// The byte limit on the download bounds only the compressed file; a small PNG can unpack to a huge
// picture, so the decoder gets limits of its own.
constexpr platform::PngReadLimits kLogoLimits{1024, 1024, 1024ULL * 1024ULL};

FailedRequestInfo InfoOf(const platform::HttpResponse& response) {
    FailedRequestInfo info;
    info.responseCode = response.statusCode;
    info.result = platform::ToString(response.result);
    info.error = response.error;
    return info;
}

// Failures only log and leave the sprite null, then fall through to the hand-out at the end, so
// waiting callers get an answer either way. `url` is taken by value because the coroutine outlives
// the call that started it; `http` is a reference and must live until the step ends.
platform::TimedStep DownloadLogo(platform::HttpClient& http, std::string url, std::chrono::milliseconds timeout,
                                 std::size_t maxBytes) {
    auto response = co_await platform::AwaitWebRequest(http, platform::HttpRequest::Get(url).WithTimeout(timeout));
    std::shared_ptr<const platform::Sprite> sprite;
    if (!response.Succeeded()) {
        LogHelper::LogFailedRequest("Failed to download creator logo", InfoOf(response));
    } else if (response.body.size() > maxBytes) {
        // Measured once the body has arrived. The limit itself still passes: with the default,
        // 2097152 bytes are accepted and 2097153 refused.
        LogHelper::Warn("Failed to download creator logo: the image is larger than " + std::to_string(maxBytes) +
                        " bytes");
    } else {
        std::string error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        if (auto image = platform::DecodePng({bytes, response.body.size()}, &error, kLogoLimits))
            sprite =
                platform::Sprite::FromTexture("CreatorLogo", std::make_shared<platform::Texture>(std::move(*image)));
        else
            LogHelper::Warn("Failed to read creator logo: " + error);
    }
    LogoCache& cache = Logo();
    // The list is emptied before any callback runs, since a callback may call GetCreatorLogo again
    // and append to it, which would break a loop over the shared vector.
    auto waiting = std::move(cache.waiting);
    cache.waiting.clear();
    // Must be read before the next line clears the address it compares.
    const bool current = cache.loadingUrl == url;
    cache.loadingUrl.clear();
    // A creator changed meanwhile: the image is not theirs, so it is neither cached nor handed out.
    if (!current || CreatorSupport::PersistentCreatorLogo() != url) sprite = nullptr;
    // Stored before the callbacks run, so one that asks again is served from the cache. A failure
    // is not remembered; a later call downloads again.
    if (sprite) {
        cache.url = url;
        cache.sprite = sprite;
    }
    for (auto& callback : waiting) callback(sprite);
}

}  // namespace

CreatorSupport::CreatorSupport(CreatorSupportServices services, CreatorSupportSettings settings)
    : services_(std::move(services)), settings_(std::move(settings)) {}

std::string CreatorSupport::PersistentCreatorCode() { return PersistentString(KeyCode, "").Value(); }
std::string CreatorSupport::PersistentCreatorName() { return PersistentString(KeyName, "").Value(); }
std::string CreatorSupport::PersistentCreatorLogo() { return PersistentString(KeyLogo, "").Value(); }
// 0 when no check was ever recorded, which CheckExpiry sees as an age of hundreds of thousands of
// days, so a stored code without a time is checked at once.
std::int64_t CreatorSupport::LastCreatorCodeCheck() { return PersistentLong(KeyLastCheck, 0).Value(); }

// `waiting` is kept on purpose: those callers still get their callback when the running download
// ends.
void CreatorSupport::ForgetCachedLogo() {
    LogoCache& cache = Logo();
    cache.url.clear();
    cache.sprite = nullptr;
    cache.loadingUrl.clear();
}

// `onRetrieved` may run before this returns (no address, or a cache hit) or later from
// DownloadLogo, so callers must be ready for both.
void CreatorSupport::GetCreatorLogo(platform::Component& owner, platform::HttpClient& http,
                                    const CreatorSupportSettings& settings,
                                    std::function<void(std::shared_ptr<const platform::Sprite>)> onRetrieved) {
    const std::string url = PersistentCreatorLogo();
    if (url.empty()) return onRetrieved(nullptr);
    LogoCache& cache = Logo();
    if (cache.sprite && cache.url == url) return onRetrieved(cache.sprite);
    // Queued before the test for a running download, so a caller that joins one is answered too.
    cache.waiting.push_back(std::move(onRetrieved));
    if (cache.loadingUrl == url) return;  // one download serves every caller
    cache.loadingUrl = url;
    owner.StartStep(DownloadLogo(http, url, settings.logoTimeout, settings.maxLogoBytes));
}

// The stored name appears at once; the expiry check comes last and may start a request whose
// answer updates the label later.
void CreatorSupport::OnEnabled() {
    ShowName();
    if (NotConfiguredLabel != nullptr) {
        NotConfiguredLabel->SetText(NotConfiguredMessage);
        NotConfiguredLabel->Object().SetActive(!settings_.Configured());
    }
    if (EntryButton != nullptr) EntryButton->SetInteractable(settings_.Configured());
    CheckExpiry();
}

void CreatorSupport::CheckExpiry() {
    const std::string code = PersistentCreatorCode();
    if (code.empty() || !settings_.Configured() || running_) return;
    // Divided as doubles to keep part days: 9072000000000 ticks give 10.5, which is over 10 and
    // triggers a check. Integer division would give 10 and wait until day 11.
    const double days = static_cast<double>(NowTicks() - LastCreatorCodeCheck()) / static_cast<double>(TicksPerDay);
    if (days > DAYS_EXPIRE_CHECK) ValidateCode(code, true);
}

void CreatorSupport::EnterCreatorCode() {
    if (services_.boxes == nullptr) return;
    if (!settings_.Configured()) {
        services_.boxes->ShowInfoBox(NotConfiguredMessage);
        return;
    }
    GetTextRequest request;
    request.prompt = services_.boxes->Loc().GetLoc(TranslateKey::EnterCreatorCodePrompt);
    request.maxLength = MaxCodeLength;
    request.submit = [this](const std::string& text) { ValidateCode(text, false); };
    services_.boxes->ShowGetTextBox(std::move(request), MsgPriority::LowPriority);
}

// Shared by the player's entry and the expiry check; `silent` decides whether the old creator
// survives and whether boxes appear. The result arrives later, through Request and Finish.
void CreatorSupport::ValidateCode(const std::string& code, bool silent) {
    // A silent re-check keeps the creator until the partner says the code is gone; an entry
    // replaces the creator whatever the answer.
    if (!silent) ClearCreator();
    // Submitting an empty text is thus a way to drop the creator without a request.
    if (code.empty()) {
        if (silent) ClearCreator();
        return;
    }
    if (!settings_.Configured() || services_.http == nullptr) {
        if (!silent && services_.boxes != nullptr) services_.boxes->ShowInfoBox(NotConfiguredMessage);
        return;
    }
    if (!silent && services_.boxes != nullptr) cancelWaitBox = services_.boxes->ShowWaitBox();
    // Set before the step starts, so CheckExpiry does not send a second request while this one
    // runs.
    running_ = true;
    StartStep(Request(code, silent));
}

// The time of the last check stays stored; CheckExpiry returns on the empty code before reading
// it.
void CreatorSupport::ClearCreator() {
    StoreCreator("", "", "");
    ForgetCachedLogo();
    if (SupportedCreatorLabel != nullptr) SupportedCreatorLabel->Object().SetActive(false);
}

void CreatorSupport::OpenLink() {
    if (settings_.programLink.empty()) return;
    if (services_.openLink) {
        services_.openLink(settings_.programLink);
    } else if (services_.links != nullptr) {
        LinkOpener::OpenLink(*services_.links, settings_.programLink);
    } else {
        LogHelper::Warn("Unable to open the creator program page: no link services");
    }
}

// Sorts the answer into three outcomes: 200 with a name is Success, 200 without a name or 400 is
// Invalid, and the rest is Failure. The split matters on a silent check, where Invalid removes the
// creator and Failure keeps it.
platform::TimedStep CreatorSupport::Request(std::string code, bool silent) {
    // The code is free text from the player; unescaped, a "/" or "?" in it would change the
    // requested path.
    auto request =
        platform::HttpRequest::Get(settings_.partnerBaseUrl + "/v1/manage/members/" + platform::UrlPathSegment(code));
    request.WithHeader("X-SHARED-SECRET", settings_.sharedKey);
    const auto response = co_await platform::AwaitWebRequest(*services_.http, std::move(request));
    // Reset right after the wait, ahead of the branches, so no outcome leaves the expiry check
    // blocked.
    running_ = false;
    if (response.statusCode == 200) {
        const auto body = platform::ParseJson(response.body);
        if (!body || !body->is_object()) {
            LogHelper::Exception("Failed to parse nexus response", std::runtime_error("the answer is no JSON object"));
            co_return Finish(Outcome::Failure, silent, code, "", "");
        }
        const std::string name = platform::JsonGet<std::string>(*body, "name").value_or("");
        if (name.empty()) {
            LogHelper::Debug("Did not find creator name!");
            co_return Finish(Outcome::Invalid, silent, code, "", "");
        }
        // A missing logo is no error: the empty address makes GetCreatorLogo answer null.
        co_return Finish(Outcome::Success, silent, code, name,
                         platform::JsonGet<std::string>(*body, "logoImage").value_or(""));
    }
    if (response.statusCode == 400) co_return Finish(Outcome::Invalid, silent, code, "", "");
    LogHelper::LogFailedRequest("Failed to check creator code", InfoOf(response));
    Finish(Outcome::Failure, silent, code, "", "");
}

void CreatorSupport::Finish(Outcome outcome, bool silent, const std::string& code, const std::string& name,
                            const std::string& logo) {
    // A silent check opened no wait box, so it must not close one. The action is emptied after use
    // so that it runs once.
    if (!silent && cancelWaitBox) {
        cancelWaitBox();
        cancelWaitBox = {};
    }
    BoxManager* boxes = services_.boxes;
    switch (outcome) {
        case Outcome::Success:
            // A sprite cached for another address may remain, but GetCreatorLogo compares
            // addresses and will not serve it; an unchanged address keeps its sprite.
            StoreCreator(code, name, logo);
            PersistentLong(KeyLastCheck, 0).SetValue(NowTicks());
            ShowName();
            return;
        case Outcome::Invalid:
            // For an entry, ValidateCode has already cleared the creator.
            if (silent) ClearCreator();
            if (boxes != nullptr)
                boxes->ShowInfoBox(
                    boxes->Loc().GetLoc(silent ? TranslateKey::CreatorExpired : TranslateKey::CreatorKeyInvalid));
            return;
        case Outcome::Failure:
            // A failed re-check (no connection, a server error) says nothing about the code:
            // the creator stays and the next check asks again.
            if (silent) {
                LogHelper::Warn("Could not re-check the creator code; keeping it until the next check");
                return;
            }
            if (boxes != nullptr) boxes->ShowInfoBox(boxes->Loc().GetLoc(TranslateKey::SomethingWentWrong));
            return;
    }
}

void CreatorSupport::ShowName() {
    if (SupportedCreatorLabel == nullptr) return;
    const std::string name = PersistentCreatorName();
    SupportedCreatorLabel->SetRichText(false);  // the partner's text, shown as it is
    SupportedCreatorLabel->SetText(name);
    SupportedCreatorLabel->Object().SetActive(!name.empty());
}

// The three values are written together so that a new code never keeps the previous creator's name
// or logo.
void CreatorSupport::StoreCreator(const std::string& code, const std::string& name, const std::string& logo) {
    PersistentString(KeyCode, "").SetValue(code);
    PersistentString(KeyName, "").SetValue(name);
    PersistentString(KeyLogo, "").SetValue(logo);
}

// A hook must count the same ticks as the stored check time, as CheckExpiry subtracts one from the
// other.
std::int64_t CreatorSupport::NowTicks() const {
    return services_.nowTicks ? services_.nowTicks() : PlayfabHasAgeChecker::LocalNowTicks();
}

}  // namespace scrivora
