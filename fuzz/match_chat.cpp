// Peers' chat lines as the chat log takes them: the bytes are one line (sender and text
// split at the first NUL). A kept line must be clean (no tag the renderer would take, no
// line break), trimmed and within the log's cap, and the log must stay within its bound.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/LogHandler.h"
#include "match/chat/ChatManager.h"
#include "match/round/RoundSession.h"
#include "platform/text/Utf.h"

using namespace scrivora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)quiet;
    static RoundSession session;
    static ChatManager chat(session);
    static ChatManager::Entry appended;
    static const bool hooked = [] {
        chat.Hooks().activeScene = [] { return ChatScene::Lobby; };
        chat.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
            return std::optional<std::string>("Fox");
        };
        chat.OnNewChatMessage.Subscribe([](const ChatManager::Entry& entry) { appended = entry; });
        return true;
    }();
    (void)hooked;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const std::string sender(split == std::string_view::npos ? std::string_view("peer") : input.substr(0, split));
    const std::string text(split == std::string_view::npos ? input : input.substr(split + 1));
    appended.reset();
    chat.ReceiveUserChat(sender, "nick", text, false);
    if (chat.Count() > ChatManager::kMaxEntries) std::abort();
    if (!appended) return 0;
    const std::string& kept = appended->Text;
    if (kept.empty() || kept.front() == ' ' || kept.back() == ' ') std::abort();
    if (kept.find('\n') != std::string::npos || kept.find('\r') != std::string::npos) std::abort();
    const auto open = kept.find('<');
    if (open != std::string::npos && kept.find('>', open) != std::string::npos) std::abort();
    if (platform::Utf16Length(kept) > static_cast<std::size_t>(ChatManager::kMaxLineUnits)) std::abort();
    return 0;
}
