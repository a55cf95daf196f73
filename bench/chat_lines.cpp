// Chat lines parsed per second on the chat client's thread: tagged PRIVMSG lines as the
// chat service sends them (seven tags, a source, a channel, a short text), split from
// their frame, parsed and turned into chat lines (action lines set aside).
// Goal: at least 100,000 lines a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/chat/IrcChatClient.h"
#include "platform/chat/IrcMessage.h"

namespace {

std::string Frame(int lines) {
    std::string frame;
    for (int i = 0; i < lines; ++i) {
        frame += "@badge-info=;badges=subscriber/12;color=#1E90FF;display-name=Viewer" + std::to_string(i) +
                 ";id=3f1c2a7e-" + std::to_string(1000 + i) +
                 ";room-id=90001;tmi-sent-ts=" + std::to_string(1893456000000LL + i) +
                 ";user-id=" + std::to_string(500000 + i) + " :viewer" + std::to_string(i) + "!viewer" +
                 std::to_string(i) + "@viewer" + std::to_string(i) +
                 ".tmi.twitch.tv PRIVMSG #scrivora_streamer :" + (i % 3 == 0 ? "!gravity" : "lighthouse maybe?") +
                 "\r\n";
    }
    return frame;
}

void BM_ChatLinesParsed(benchmark::State& state) {
    const std::string frame = Frame(100);
    std::size_t kept = 0;
    for (auto _ : state) {
        for (const std::string_view text : scrivora::platform::SplitIrcLines(frame)) {
            const auto message = scrivora::platform::ParseIrcLine(text);
            if (!message) continue;
            const auto line = scrivora::platform::ChatLineFrom(*message);
            if (!line) continue;
            kept += line->action ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(kept);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_ChatLinesParsed);

}  // namespace
