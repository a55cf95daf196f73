// Outside bytes as a chat frame. Every line parses or is refused without a fault; a parsed
// line keeps to the limits, and tag values survive escaping.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/chat/IrcChatClient.h"
#include "platform/chat/IrcMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora::platform;
    const std::string frame(reinterpret_cast<const char*>(data), size);
    for (const std::string_view text : SplitIrcLines(frame)) {
        const auto message = ParseIrcLine(text);
        if (!message) continue;
        if (message->command.empty() || message->params.size() > IrcLimits::kMaxParams ||
            message->tags.size() > IrcLimits::kMaxTags)
            std::abort();
        for (const auto& [key, value] : message->tags) {
            if (key.empty() || UnescapeIrcTagValue(EscapeIrcTagValue(value)) != value) std::abort();
        }
        if (const auto line = ChatLineFrom(*message)) {
            if (line->channel.empty()) std::abort();
            if (IrcSafeText(line->text).find_first_of("\r\n") != std::string::npos) std::abort();
        }
    }
    (void)ParseIrcMillis(frame);
    (void)CtcpActionText(frame);
    return 0;
}
