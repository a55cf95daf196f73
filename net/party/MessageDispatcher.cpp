// Dispatches a payload to the handler of its header; the sender controls every byte, so unknown
// headers and bad bodies are dropped.
#include "net/party/MessageDispatcher.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

// TypeToHeader and TypeLookup: written at start-up only, read without locks afterwards.
struct TypeTables {
    std::unordered_map<std::type_index, std::uint8_t> typeToHeader;
    std::array<std::optional<MessageType>, 256> typeLookup{};
    std::size_t count = 0;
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
            if (!fresh.typeLookup[known->header]) ++fresh.count;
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

std::size_t MessageDispatcher::TypeCount() { return Tables().count; }

MessageDispatcher::MessageDispatcher(MessageDispatcherContext context) : context_(std::move(context)) {}

void MessageDispatcher::Registration::Reset() {
    const auto slots = std::static_pointer_cast<Slots>(slots_.lock());
    const auto handler = handler_.lock();
    if (slots && handler && (*slots)[header_] == handler) (*slots)[header_].reset();
    slots_.reset();
    handler_.reset();
}

bool MessageDispatcher::PingsDisabled() const {
    return context_.pingsDisabledTemporarily && context_.pingsDisabledTemporarily();
}

bool MessageDispatcher::HasHandler(std::uint8_t header) const { return (*slots_)[header] != nullptr; }

void MessageDispatcher::OnDataMsgRecd(const void* /*senderObject*/, const SkiffPresence& sender,
                                      std::span<const std::uint8_t> payload) {
    if (PingsDisabled()) {
        ++counters_.pingsDisabled;
        return;
    }
    // The sender controls every byte of the payload; the header picks a class from the
    // fixed table, and the body goes through the bounds-checked decoder only.
    const std::uint8_t header = payload.empty() ? 255 : payload[0];
    const std::optional<MessageType>& type = Tables().typeLookup[header];
    if (!type) {
        ++counters_.unmapped;
        LogHelper::Warn("We've received a msg of type " + std::to_string(header) +
                        " (size: " + std::to_string(payload.size()) + ") but we can't map that!");
        return;
    }

    std::shared_ptr<PartyMessage> message = type->create();
    if (auto result = message->DecodeBody(payload.empty() ? payload : payload.subspan(1)); !result) {
        ++counters_.undecodable;
        LogHelper::Error("Failed to parse message: " + result.Error());
        return;
    }

    // Held here: the handler may register or remove handlers while it runs.
    if (const std::shared_ptr<const Handler> handler = (*slots_)[header]) {
        ++counters_.delivered;
        (*handler)(message, sender);
        return;
    }
    ++counters_.withoutHandler;
    if (!type->ignoreMissingHandler) {
        LogHelper::Warn("Can't invoke handler for message type " + std::to_string(header) + ": It's null!");
    }
}

void MessageDispatcher::LoopBack(const std::shared_ptr<PartyMessage>& message) {
    if (message == nullptr || PingsDisabled()) return;
    std::uint8_t header = 0;
    if (!TryGetTypeHeader(message->Type(), header)) return;
    const std::shared_ptr<const Handler> handler = (*slots_)[header];
    if (!handler) return;
    (*handler)(message, context_.localPlayer ? context_.localPlayer() : SkiffPresence());
}

}  // namespace scrivora
