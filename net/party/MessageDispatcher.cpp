#include "net/party/MessageDispatcher.h"

#include <string>

#include "core/LogHelper.h"

namespace scrivora {
namespace {

// TypeToHeader and TypeLookup: written at start-up only, read without locks afterwards.
struct TypeTables {
    std::unordered_map<std::type_index, std::uint8_t> typeToHeader;
    std::unordered_map<std::uint8_t, MessageType> typeLookup;
};

TypeTables& Tables() {
    static TypeTables tables;
    return tables;
}

}  // namespace

void MessageDispatcher::InitTypes() {
    TypeTables fresh;
    for (const MessageTypeDef& group : PartyMessageTypes::Groups()) {
        for (const MessageType& type : group.Types) {
            // Only classes the header table holds: after a failed registry build, none.
            const MessageType* known = PartyMessageTypes::Headers().FindByType(type.type);
            if (known == nullptr) continue;
            fresh.typeToHeader[known->type] = known->header;
            fresh.typeLookup[known->header] = *known;
        }
    }
    Tables() = std::move(fresh);
}

void MessageDispatcher::ClearTypes() { Tables() = TypeTables(); }

bool MessageDispatcher::TryGetTypeHeader(std::type_index type, std::uint8_t& header) {
    const auto& map = Tables().typeToHeader;
    const auto found = map.find(type);
    header = found != map.end() ? found->second : 0;
    return found != map.end();
}

std::size_t MessageDispatcher::TypeCount() { return Tables().typeLookup.size(); }

MessageDispatcher::MessageDispatcher(MessageDispatcherContext context) : context_(std::move(context)) {}

bool MessageDispatcher::PingsDisabled() const {
    return context_.pingsDisabledTemporarily && context_.pingsDisabledTemporarily();
}

bool MessageDispatcher::HasHandler(std::uint8_t header) const {
    const auto found = handlers_.find(header);
    return found != handlers_.end() && static_cast<bool>(found->second);
}

void MessageDispatcher::OnDataMsgRecd(const void* /*senderObject*/, const SkiffPresence& sender,
                                      std::span<const std::uint8_t> payload) {
    if (PingsDisabled()) {
        ++counters_.pingsDisabled;
        return;
    }
    // The sender controls every byte of the payload; the header picks a class from the
    // fixed table, and the body goes through the bounds-checked decoder only.
    const std::uint8_t header = payload.empty() ? 255 : payload[0];
    const auto& lookup = Tables().typeLookup;
    const auto type = lookup.find(header);
    if (type == lookup.end()) {
        ++counters_.unmapped;
        LogHelper::Warn("We've received a msg of type " + std::to_string(header) + " (size: " +
                        std::to_string(payload.size()) + ") but we can't map that!");
        return;
    }

    std::shared_ptr<PartyMessage> message = type->second.create();
    if (auto result = message->DecodeBody(payload.empty() ? payload : payload.subspan(1)); !result) {
        ++counters_.undecodable;
        LogHelper::Error("Failed to parse message: " + result.Error());
        return;
    }

    const auto handler = handlers_.find(header);
    if (handler != handlers_.end() && handler->second) {
        ++counters_.delivered;
        // A copy: the handler may register or remove handlers while it runs.
        const Handler call = handler->second;
        call(message, sender);
        return;
    }
    ++counters_.withoutHandler;
    if (!type->second.ignoreMissingHandler) {
        LogHelper::Warn("Can't invoke handler for message type " + std::to_string(header) + ": It's null!");
    }
}

void MessageDispatcher::LoopBack(const std::shared_ptr<PartyMessage>& message) {
    if (message == nullptr || PingsDisabled()) return;
    std::uint8_t header = 0;
    if (!TryGetTypeHeader(message->Type(), header)) return;
    const auto handler = handlers_.find(header);
    if (handler == handlers_.end() || !handler->second) return;
    const Handler call = handler->second;
    call(message, context_.localPlayer ? context_.localPlayer() : SkiffPresence());
}

}  // namespace scrivora
