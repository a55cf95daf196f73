// Outside bytes as each YouTube answer. Nothing faults; kept chat lines are never blank,
// never the owner's, and only text or Super Chat messages.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "streaming/YouTubeApi.h"
#include "streaming/YouTubePrompt.h"
#include "streaming/YouTubeStreamingService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ParseBroadcastList(text);
    (void)ParseChannelList(text);
    (void)ParseRfc3339(text);
    // No token at all is an accepted outcome; only a token whose access token is empty aborts.
    if (const auto token = ParseYouTubeTokenAnswer(text, 0); token && token->accessToken.empty()) std::abort();
    const auto page = ParseChatPage(text);
    if (!page) return 0;
    if (page->pollingIntervalMillis && (*page->pollingIntervalMillis < 0 || *page->pollingIntervalMillis > 60000))
        std::abort();
    const auto kept = YouTubeStreamingService::KeptMessages(*page, std::nullopt);
    if (kept.size() > page->messages.size()) std::abort();
    for (const auto& line : kept) {
        // find_first_not_of also gives npos for an empty string, so empty and whitespace-only
        // lines both abort.
        if (line.Msg.find_first_not_of(" \t\r\n") == std::string::npos) std::abort();
    }
    // An upper bound, not an exact count, since blank messages may be left out of kept. With five
    // messages, one by the owner and another of a different type, eligible is 3 and a kept list of
    // 4 would abort.
    std::size_t eligible = 0;
    for (const auto& m : page->messages)
        if (!m.authorIsChatOwner && (m.type == "textMessageEvent" || m.type == "superChatEvent")) ++eligible;
    if (kept.size() > eligible) std::abort();
    return 0;
}
