// Fills the Chain and Sync round managers' audience hooks from the streaming subsystem.
#include "streaming/StreamingModeLinks.h"

#include "streaming/StreamerOptions.h"

namespace scrivora {

// Gives each round manager a factory that builds a chat adapter bound to that manager and wraps it
// in the link type the mode's hooks expect. The two Fill overloads do the same for Sync and Chain,
// and suggestions pass through here field by field into the mode's own message type.
std::vector<StreamerChatMessage> ChainStreamingLink::GetWordSuggestions(int count) {
    std::vector<StreamerChatMessage> result;
    for (const auto& line : adapter_->GetWordSuggestions(count)) {
        result.push_back(StreamerChatMessage{line.Msg, line.Nick, line.Type});
    }
    return result;
}

void StreamingModeLinks::Fill(SyncModeHooks& hooks, StreamingBridge& hub, const StreamerOptions& options,
                              std::function<void(const std::string&)> systemChat) {
    // The hub and the options are captured by reference, so both must outlive the hooks;
    // connection and settings are read afresh at each call.
    hooks.anyStreamingConnected = [&hub] { return hub.AnyConnected(); };
    hooks.streamingSettings = [&options] { return options.SyncSettings(); };
    hooks.makeStreamingAdapter = [&hub, systemChat](SyncRoundManager& rm) -> std::unique_ptr<ISyncStreamingAdapter> {
        auto adapter = std::make_unique<SyncStreamingAdapter>(hub, SyncStreamingAdapter::RoundManagerView(rm));
        // Set before the adapter is handed over, because a lost connection is reported through
        // this required hook.
        adapter->ReceiveSystemChat = systemChat;
        return std::make_unique<SyncStreamingLink>(std::move(adapter));
    };
}

void StreamingModeLinks::Fill(ChainModeHooks& hooks, StreamingBridge& hub, const StreamerOptions& options,
                              std::function<void(const std::string&)> systemChat) {
    hooks.anyStreamingConnected = [&hub] { return hub.AnyConnected(); };
    hooks.streamingSettings = [&options] { return options.ChainSettings(); };
    // systemChat is captured by copy, so the factory can serve several matches after Fill has
    // returned.
    hooks.makeStreamingAdapter = [&hub, systemChat](ChainRoundManager& rm) -> std::unique_ptr<IChainStreamingAdapter> {
        auto adapter = std::make_unique<ChainStreamingAdapter>(hub, ChainStreamingAdapter::RoundManagerView(rm));
        adapter->ReceiveSystemChat = systemChat;
        return std::make_unique<ChainStreamingLink>(std::move(adapter));
    };
}

}  // namespace scrivora
