// The reports' chat lines and identity of one client.
#include "client/ReportsWiring.h"

#include <utility>
#include <vector>

#include "app/ClientApp.h"
#include "client/OnlineServices.h"
#include "match/MatchContext.h"
#include "match/chat/ChatManager.h"

namespace scrivora {

// Installs two callbacks that gather their data when a report asks for it, so nothing is copied
// here. The chat is captured by reference and must outlive the callback's use.
void ConnectReportSources(ClientApp& app, MatchContext& match, std::function<OnlineServices*()> online) {
    // Only the players' own lines go into a ticket, oldest first.
    app.Jira().Services().playerChatLines = [&chat = match.Chat()] {
        std::vector<ChatLogEntry> lines;
        for (const ChatManager::Entry& entry :
             chat.GetAllMsgs(ChatManager::IterateDirection::Forward, static_cast<int>(ChatManager::kMaxEntries)))
            if (const auto* line = dynamic_cast<const PlayerMessageLogEntry*>(entry.get()))
                lines.push_back({line->ReceivedTime(), line->SenderId, line->SenderName, line->Text});
        // Entries of other kinds fail the cast above and are left out, so the list may be empty.
        return lines;
    };
    // Asks for the services at each call, and gives empty text while there are none or nobody is
    // logged in.
    app.Logs().Services().identityText = [online = std::move(online)] {
        const OnlineServices* services = online();
        if (services == nullptr || !services->network.PlayfabUser) return std::string();
        return services->network.PlayfabUser->ToString();
    };
}

}  // namespace scrivora
