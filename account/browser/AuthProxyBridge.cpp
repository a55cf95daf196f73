// The browser login's return channels: a loopback listener that serves the hosted pages (names kept
// under their folder) and a deep link, both bound to this attempt's nonce.
#include "account/browser/AuthProxyBridge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/log/LogHelper.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {

namespace {

namespace fs = std::filesystem;

// Bounds a single read, not the size of a served file: ServeFile collects the whole body in
// memory.
constexpr std::size_t kChunkBytes = 16384;

// Builds the HTTP date by hand, because strftime takes day and month names from the locale and the
// header needs the English ones. gmtime_r fills a local struct, so concurrent requests don't share
// a buffer.
std::string Rfc1123Now() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The text is 29 characters plus the terminator for a four-digit year, so it fits.
    char text[40];
    // tm_year counts from 1900, so 124 prints as 2024; tm_mon and tm_wday count from 0 and index
    // the tables directly.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

platform::ListenerResponse Status(int status, std::string body = {}) {
    platform::ListenerResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// The targets are bare page names, which the browser resolves against the current address. From
// "/abc/" it asks for the page under "/abc/", and HandleRequest strips that segment again.
platform::ListenerResponse Redirect(const std::string& to) {
    platform::ListenerResponse response = Status(302);
    response.headers.push_back({"Location", to});
    return response;
}

// A name under the hosting folder, or none for anything that could leave it.
std::optional<fs::path> SafeFile(const std::string& root, const std::string& name) {
    // A NUL would cut the name short once it reaches the file system, and a backslash is a
    // separator on some platforms, so neither is accepted.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return {};
    const fs::path relative(name);
    if (relative.is_absolute()) return {};
    // Compares whole path parts: "a/../b" is refused, while a file called "a..b" is allowed.
    for (const auto& part : relative)
        if (part == "..") return {};
    std::error_code ec;
    // Resolves symbolic links and accepts a path whose tail doesn't exist, so a missing file is
    // left for ServeFile to answer. The error_code form reports failure without throwing.
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return {};
    const fs::path full = fs::weakly_canonical(base / relative, ec);
    if (ec) return {};
    // Walks both paths part by part, and base must be used up completely. For base "/srv/pages"
    // the path "/srv/pages2/x" fails at "pages2", where a plain string prefix test would let it
    // through.
    const auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (baseEnd != base.end()) return {};  // a link led outside
    return full;
}

// Sixteen random bytes in the URL alphabet, which has no "/" or "+", so the nonce stays one path
// segment. An empty result means the random source failed, and HandleRequest matches no callback
// against an empty nonce.
std::string NewNonce() {
    const auto bytes = platform::RandomBytes(16);
    if (!bytes) return {};
    return platform::Base64Encode(std::span<const std::uint8_t>(*bytes), platform::Base64Alphabet::Url);
}

}  // namespace

// Lets translations carry simple HTML with square brackets in place of angle ones. Page inserts
// the texts without escaping, so the result works as markup. Every bracket is converted, so a text
// cannot show a literal square one.
std::string AuthProxyBridge::TranslatedTexts::FixFormatting(std::string text) {
    std::replace(text.begin(), text.end(), '[', '<');
    std::replace(text.begin(), text.end(), ']', '>');
    return text;
}

// The values are matched by position, so they must follow the order in which the members are
// declared. All are strings, and a swapped pair would still compile.
AuthProxyBridge::TranslatedTexts AuthProxyBridge::TranslatedTexts::Fixed() const {
    return {FixFormatting(SuccessMsg),        FixFormatting(ReturnToGameMsg), FixFormatting(ClosePageMsg),
            FixFormatting(RetryButtonText),   FixFormatting(GenericFailMsg),  FixFormatting(AccountBannedMsg),
            FixFormatting(AccountNotFoundMsg)};
}

// Used by Page when Login was given no texts. These already contain real HTML and don't go through
// Fixed.
AuthProxyBridge::TranslatedTexts AuthProxyBridge::TranslatedTexts::BuiltIn() {
    return {"You have successfully logged in.", "Please return to <b>Scrivora</b>.",
            "(You can close this page now)",    "Retry",
            "Failed to sign you in!",           "Your account is banned!",
            "No associated account found."};
}

// assetsPath_ is built from hooks_, not from the moved-from parameter, so hooks_ must stay
// declared before it in the class.
AuthProxyBridge::AuthProxyBridge(Hooks hooks)
    : hooks_(std::move(hooks)), assetsPath_((fs::path(hooks_.assetFolder) / AssetSubFolder).string()) {}

AuthProxyBridge::~AuthProxyBridge() { Shutdown(); }

// Returns a copy made under the lock, so the caller never reads the result while a reply is
// replacing it.
std::optional<AuthProxyLoginResult> AuthProxyBridge::LastResult() const {
    std::lock_guard lock(mutex_);
    return lastResult_;
}

// Makes sure a slash stands before the query: "start" and "start/" both give "start/?". The empty
// test comes first because back() on an empty string is undefined.
std::string AuthProxyBridge::BuildStartUrl(std::string startUrl, const std::string& callback,
                                           bool allowAccountCreation) {
    if (startUrl.empty() || startUrl.back() != '/') startUrl += '/';
    return startUrl + "?" + URL_RETURN_PARAM + "=" + callback + "&" + URL_CREATE_PARAM + "=" +
           (allowAccountCreation ? "True" : "False");
}

// Starts one attempt and returns without waiting for its outcome, which arrives later through a
// listener request or a deep link. A call during a running attempt is dropped, and its handler is
// never called.
void AuthProxyBridge::Login(const std::string& authStartUrl, bool allowAccountCreation,
                            std::optional<TranslatedTexts> texts, ResultHandler resultHandler) {
    if (inProgress_.load()) {
        LogHelper::Warn("Unable to start login: A login attempt is already in progress!");
        return;
    }
    const std::string nonce = NewNonce();
    {
        // Nonce, handler and texts change together under the lock. The listener may still be
        // running from an earlier attempt, and a request must not see the new nonce with the old
        // handler.
        std::lock_guard lock(mutex_);
        texts_ = texts ? std::optional(texts->Fixed()) : std::nullopt;
        onTokenRetrieved_ = std::move(resultHandler);
        cancellationRequested_ = false;
        nonce_ = nonce;
    }
    // Must be true before the browser opens, because HandleRequest accepts a callback only while
    // this flag is set.
    inProgress_ = true;
    std::string callback;
    if (nonce.empty()) {
        LogHelper::Warn("Unable to get callback URL!");
    } else if (hooks_.useLoopback) {
        callback = CreateListenerAndGetCallbackUrl();
    } else {
        // Arms HandleDeepLinkCall, which ignores all links until then.
        registeredListener_ = true;
        callback = std::string(DEEP_LINK_LOGIN_URL) + "/" + nonce;
    }
    if (callback.empty()) {
        LogHelper::Warn("Unable to get callback URL!");
        return;
    }
    startUrlWithCallback_ = BuildStartUrl(authStartUrl, callback, allowAccountCreation);
    // This text is logged only if no openUrl hook is set; otherwise the hook gets the chance to
    // replace it.
    std::string error = "no browser";
    if (!hooks_.openUrl || !hooks_.openUrl(startUrlWithCallback_, &error))
        LogHelper::Warn("Unable to open system default http handler: " + error);
}

// Leaves the listener running, so a browser that returns late still gets the failure page. With
// the handler cleared, that late reply has nobody to report to.
void AuthProxyBridge::CancelLogin() {
    if (!inProgress_.load()) return;
    inProgress_ = false;
    registeredListener_ = false;
    std::lock_guard lock(mutex_);
    cancellationRequested_ = true;
    onTokenRetrieved_ = nullptr;
}

// The handler is copied and called outside the lock, because it may call back into LastResult,
// CancelLogin or Login, which take the same mutex. Callers clear inProgress_ first, so the handler
// can begin a new attempt. It runs on the caller's thread.
void AuthProxyBridge::Report(AuthProxyLoginResult result) {
    ResultHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = onTokenRetrieved_;
    }
    if (handler) handler(std::move(result));
}

void AuthProxyBridge::HandleDeepLinkCall(const std::string& url) {
    if (!registeredListener_) return;
    std::string nonce;
    {
        std::lock_guard lock(mutex_);
        nonce = nonce_;
    }
    const std::size_t question = url.find('?');
    // Without a question mark find gives npos, and substr then takes the whole URL.
    const std::string address = url.substr(0, question);
    const std::string expected = std::string(DEEP_LINK_LOGIN_URL) + "/" + nonce;
    // The address must match exactly, apart from one trailing slash. A link with another nonce
    // returns here before any flag changes, so the real one can still arrive.
    if (address != expected && address != expected + "/") {
        LogHelper::Warn("Ignored a login deep link that is not this attempt's");
        return;
    }
    // Cleared before the query is examined, so a second delivery of the same link is ignored.
    registeredListener_ = false;
    const std::string query = question == std::string::npos ? std::string() : url.substr(question + 1);
    inProgress_ = false;
    if (query.find_first_not_of(" \t") == std::string::npos) {
        LogHelper::Warn("Callback did not contain login result");
        Report(AuthProxyLoginResult(AuthProxyLoginResult::LoginError::IncompleteResponse));
        return;
    }
    AuthProxyLoginResult result(AuthProxyLoginResult::ParseQuery(query));
    {
        std::lock_guard lock(mutex_);
        // Stored before Report, so a handler that asks LastResult() sees this attempt's answer.
        lastResult_ = result;
    }
    Report(std::move(result));
}

std::string AuthProxyBridge::CreateListenerAndGetCallbackUrl() {
    // The listener is created once and reused by later attempts; only the nonce in the path tells
    // them apart. Its callback captures this, so it must be stopped before the bridge goes away.
    if (!listener_) {
        listener_ = std::make_unique<platform::LoopbackHttpListener>(
            [this](const platform::ListenerRequest& request) { return HandleRequest(request); });
    }
    if (!listener_->IsRunning()) {
        std::string error;
        if (!listener_->Start(&error)) {
            LogHelper::Warn("Unable to start HttpListener: " + error);
            inProgress_ = false;
            Report(AuthProxyLoginResult(AuthProxyLoginResult::LoginError::ListenerException));
            return {};
        }
    }
    // Locked only now because Report above takes the mutex itself.
    std::lock_guard lock(mutex_);
    return listener_->BaseUrl() + "/" + nonce_ + "/";
}

platform::ListenerResponse AuthProxyBridge::HandleRequest(const platform::ListenerRequest& request) {
    std::string path = request.path;
    // Answered before any nonce check, so it works with no login running.
    if (path == "health" || path == "/health") {
        platform::ListenerResponse ok = Status(200, "OK");
        ok.contentType = "text/plain";
        ok.headers.push_back({"Date", Rfc1123Now()});
        return ok;
    }
    std::string nonce;
    {
        std::lock_guard lock(mutex_);
        nonce = nonce_;
    }
    const std::string callbackPath = "/" + nonce;
    // Before the first Login the nonce is empty and callbackPath is just "/". Without the empty
    // test a plain request for the root would count as a callback.
    const bool onCallback = !nonce.empty() && (path == callbackPath || path == callbackPath + "/");
    if (onCallback && request.FindParam(AuthProxyLoginResult::QueryParamName_Result)) {
        // The exchange lets exactly one request take the attempt, even if two arrive together. A
        // repeated callback, or one after CancelLogin, is sent to the failure page without a
        // report.
        if (!inProgress_.exchange(false)) {
            std::lock_guard lock(mutex_);
            cancellationRequested_ = false;
            return Redirect(pagenameFail);
        }
        AuthProxyLoginResult::QueryParams params;
        for (const auto& field : request.params) params.emplace_back(field.name, field.value);
        AuthProxyLoginResult result(params);
        {
            std::lock_guard lock(mutex_);
            // Has to be stored before the redirect goes out, because Page reads it to explain a
            // failure when the browser follows.
            lastResult_ = result;
        }
        // Read before the result is moved into Report; the redirect still needs it afterwards.
        const bool success = result.IsSuccess();
        Report(std::move(result));
        return Redirect(success ? pagenameSuccess : pagenameFail);
    }
    // Anything else is a file; the attempt's segment may lead the page's own requests.
    std::string name = path.empty() || path[0] != '/' ? path : path.substr(1);
    // With nonce "abc", "/abc/style.css" and "/style.css" both end up as "style.css".
    if (!nonce.empty() && name.rfind(nonce + "/", 0) == 0) name = name.substr(nonce.size() + 1);
    return ServeFile(name);
}

// Keeps the lock while it builds the page, since texts_ and lastResult_ can change with a new
// attempt. Slots left empty produce empty paragraphs.
std::string AuthProxyBridge::Page(bool success) const {
    std::lock_guard lock(mutex_);
    const TranslatedTexts texts = texts_.value_or(TranslatedTexts::BuiltIn());
    std::string slots[3];
    if (success) {
        slots[0] = texts.SuccessMsg;
        slots[1] = texts.ReturnToGameMsg;
        slots[2] = texts.ClosePageMsg;
    } else {
        slots[0] = texts.GenericFailMsg;
        if (lastResult_ && lastResult_->Response) {
            // Compared as a number, so a failure type without a text of its own shows only the
            // general message.
            const int failure = lastResult_->Response->FailureType;
            if (failure == static_cast<int>(AuthProxyLoginResult::LoginFailureType::Banned))
                slots[1] = "<br>" + texts.AccountBannedMsg;
            else if (failure == static_cast<int>(AuthProxyLoginResult::LoginFailureType::AccountNotFound))
                slots[1] = "<br>" + texts.AccountNotFoundMsg;
        }
    }
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Scrivora</title>"
           "<link rel=\"stylesheet\" href=\"style.css\"></head>\n<body><main>\n<p class=\"message\">" +
           slots[0] + "</p>\n<p class=\"detail\">" + slots[1] + "</p>\n<p class=\"close\">" + slots[2] +
           "</p>\n</main></body></html>\n";
}

platform::ListenerResponse AuthProxyBridge::ServeFile(const std::string& name) {
    // These two names are generated, so a file with the same name in the asset folder is never
    // read.
    if (name == pagenameSuccess || name == pagenameFail) {
        platform::ListenerResponse page = Status(200, Page(name == pagenameSuccess));
        page.contentType = ContentTypeFor(".html");
        page.headers.push_back({"Date", Rfc1123Now()});
        return page;
    }
    const auto file = SafeFile(assetsPath_, name);
    std::error_code ec;
    // A refused name and a missing file get the same answer, and a directory counts as missing.
    if (!file || !fs::is_regular_file(*file, ec)) return Status(404, "Not found");
    std::ifstream in(*file, std::ios::binary);
    if (!in) return Status(404, "Not found");
    platform::ListenerResponse response = Status(200);
    response.contentType = ContentTypeFor(file->filename().string());
    response.headers.push_back({"Date", Rfc1123Now()});
    std::array<char, kChunkBytes> chunk{};
    // The last read usually comes up short and fails, yet its bytes count. A file of 20000 bytes
    // gives 16384, then a failed read with 3616 that is still appended, then 0, which ends the
    // loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        response.body.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only the eof and fail bits; bad() means a real read error. The partial
    // body is then dropped.
    if (in.bad()) {
        LogHelper::Warn("Unable to serve file '" + name + "': read failed");
        return Status(500);
    }
    return response;
}

std::string AuthProxyBridge::ContentTypeFor(const std::string& fileName) {
    static const std::map<std::string, std::string> kTypes = {
        {".css", "text/css"},
        {".gif", "image/gif"},
        {".htc", "text/x-component"},
        {".htm", "text/html"},
        {".html", "text/html"},
        {".ico", "image/x-icon"},
        {".img", "application/octet-stream"},
        {".svg", "image/svg+xml"},
        {".jng", "image/x-jng"},
        {".jnlp", "application/x-java-jnlp-file"},
        {".jpeg", "image/jpeg"},
        {".jpg", "image/jpeg"},
        {".js", "application/x-javascript"},
        {".png", "image/png"},
        {".shtml", "text/html"},
        {".txt", "text/plain"},
        {".xml", "text/xml"},
    };
    std::string extension = fs::path(fileName).extension().string();
    // A name such as ".html" has no extension for std::filesystem, because a leading dot marks a
    // hidden file. Taking the whole name lets ServeFile pass a bare extension.
    if (extension.empty() && !fileName.empty() && fileName[0] == '.') extension = fileName;
    // "LOGO.PNG" becomes ".png" and finds its entry. tolower needs an unsigned char, since a
    // negative value is undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = kTypes.find(extension);
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// Cancels first, so a request that arrives while the listener is stopping finds no handler. The
// listener object is kept, and a later Login can start it again.
void AuthProxyBridge::Shutdown() {
    CancelLogin();
    if (listener_) listener_->Stop();
}

}  // namespace scrivora
