#pragma once
// Has a report's texts translated into English before they are filed, keeping the player's
// own words: a translation is appended to the source text, never put in its place. One
// request per text to the translation service's "/v2/translate".
//
// The service address and its key are settings; without either the bridge says once that
// translation is not configured and leaves every text as it is. The key is registered with
// the log redaction. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

struct DeepLSettings {
    std::string baseUrl;  // scheme and host; "/v2/translate" is appended
    std::string authKey;  // empty: not configured
};

struct DeeplLTranslation {
    std::string detected_source_language;
    std::string text;
    // "SrcLanguage: " + language + " | Translated: '" + text + "'"
    std::string ToString() const;
};

struct DeepLResponse {
    std::vector<DeeplLTranslation> translations;
    // "{n} translation(s):\n" and the translations joined by "\n - "
    std::string ToString() const;
    // Outside input: nothing (with the reason) unless "translations" is a list of objects
    // with the text members "detected_source_language" and "text".
    static std::optional<DeepLResponse> Parse(std::string_view text, std::string* error = nullptr);
};

class DeepLBridge {
public:
    struct Translateable {
        std::string Text;
        bool operator==(const Translateable&) const = default;
        std::string ToString() const { return "Translateable { " + Text + " }"; }
    };

    DeepLBridge(platform::HttpClient& http, DeepLSettings settings);

    bool IsConfigured() const;
    // {"text":[text],"target_lang":"EN-GB"}, compact.
    static std::string BuildBody(std::string_view text);
    // The wrapper's text after a reply: unchanged when the first translation was detected
    // as "EN" or equals the source, else source + " [Translation: " + translation + "]".
    static std::string ApplyReply(const std::string& source, const DeepLResponse& reply);

    // With `async` the step yields while the request runs; without it the request blocks
    // (within `deadline` when given). The wrapper must outlive the step.
    platform::TimedStep Translate(Translateable& wrapper, bool async,
                                  std::optional<platform::HttpDeadline> deadline = std::nullopt);

private:
    platform::HttpClient& http_;
    DeepLSettings settings_;
    bool toldNotConfigured_ = false;
};

}  // namespace scrivora
