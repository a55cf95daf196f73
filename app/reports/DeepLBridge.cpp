// Translates report texts through the translation service and decodes its answer as outside input;
// the original text is always kept.
#include "app/reports/DeepLBridge.h"

#include "app/reports/ReportWebCall.h"
#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

// Sends one text to the translation service and appends the English version to it. Translate
// builds the request, has Parse check the reply and lets ApplyReply decide whether anything is
// added. The wrapper is written only in the last step, so a missing setting, a failed request or
// an unreadable reply leaves its text as it was.
std::string DeeplLTranslation::ToString() const {
    return "SrcLanguage: " + detected_source_language + " | Translated: '" + text + "'";
}

std::string DeepLResponse::ToString() const {
    std::string out = std::to_string(translations.size()) + " translation(s):\n";
    for (std::size_t i = 0; i < translations.size(); ++i) {
        if (i > 0) out += "\n - ";
        out += translations[i].ToString();
    }
    return out;
}

// Checks the shape before copying anything out and reports the first problem through error, which
// may be null. An empty list is accepted here; ApplyReply deals with it.
std::optional<DeepLResponse> DeepLResponse::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](const char* why) -> std::optional<DeepLResponse> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    const auto json = platform::ParseJson(text);
    if (!json || !json->is_object()) return fail("not a JSON object");
    const auto list = json->find("translations");
    if (list == json->end() || !list->is_array()) return fail("no list \"translations\"");
    DeepLResponse response;
    for (const auto& entry : *list) {
        auto language = platform::JsonGet<std::string>(entry, "detected_source_language");
        auto translated = platform::JsonGet<std::string>(entry, "text");
        // One bad entry rejects the whole reply, so callers never see a partly filled list.
        if (!language || !translated) return fail("a translation without its text members");
        response.translations.push_back({std::move(*language), std::move(*translated)});
    }
    return response;
}

DeepLBridge::DeepLBridge(platform::HttpClient& http, DeepLSettings settings)
    : http_(http), settings_(std::move(settings)) {
    if (!settings_.authKey.empty()) LogRedaction::RegisterSecret(settings_.authKey);
}

bool DeepLBridge::IsConfigured() const { return !settings_.baseUrl.empty() && !settings_.authKey.empty(); }

std::string DeepLBridge::BuildBody(std::string_view text) {
    platform::Json body = platform::Json::object();
    body["text"] = platform::Json::array({std::string(text)});
    body["target_lang"] = "EN-GB";
    return platform::DumpJson(body);
}

// Only the first translation counts, as BuildBody sends a single text. "Hallo" detected as "DE"
// with "Hello" becomes "Hallo [Translation: Hello]"; an empty list gives the source back.
std::string DeepLBridge::ApplyReply(const std::string& source, const DeepLResponse& reply) {
    if (reply.translations.empty()) return source;
    const DeeplLTranslation& first = reply.translations.front();
    if (first.detected_source_language == "EN" || first.text == source) return source;
    return source + " [Translation: " + first.text + "]";
}

platform::TimedStep DeepLBridge::Translate(Translateable& wrapper, bool async,
                                           std::optional<platform::HttpDeadline> deadline) {
    if (!IsConfigured()) {
        // The flag belongs to the bridge, so the notice is logged once per bridge and not once per
        // text.
        if (!toldNotConfigured_) {
            toldNotConfigured_ = true;
            LogHelper::Debug(
                "[DeepL] Translation is not configured (no service address or key); reports go untranslated");
        }
        co_return;
    }
    // Copied before the wait, so the request and the final comparison work on the same text even
    // if the wrapper changes meanwhile.
    const std::string source = wrapper.Text;
    // Trailing slashes are dropped because the path brings its own; a base ending in "//" gives
    // the same address as one without.
    std::string base = settings_.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    auto request = platform::HttpRequest::Post(base + "/v2/translate", BuildBody(source), "application/json");
    request.WithHeader("Authorization", "DeepL-Auth-Key " + settings_.authKey);
    const platform::HttpResponse response = co_await ReportWebCall(http_, std::move(request), async, deadline);
    if (!response.Succeeded()) {
        LogHelper::LogFailedRequest("Unable to get translation", FailedRequestOf(response));
        co_return;
    }
    std::string error;
    const auto reply = DeepLResponse::Parse(response.body, &error);
    if (!reply) {
        // Logs only the reason Parse gave, not the body of the reply.
        LogHelper::Warn("[DeepL] Unreadable translation reply (" + error + "); the text stays as it was");
        co_return;
    }
    wrapper.Text = ApplyReply(source, *reply);
}

}  // namespace scrivora
