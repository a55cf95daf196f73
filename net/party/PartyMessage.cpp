// Looks up a party message class's header byte.
#include "net/party/PartyMessage.h"

#include <stdexcept>

#include "net/party/MessageTypeRegistry.h"

namespace scrivora {

// Resolves an object's runtime type to its header byte, so a call through a base reference still
// finds the concrete class.
std::uint8_t PartyMessage::Header() const { return GetHeader(Type()); }

std::uint8_t PartyMessage::GetHeader(std::type_index type) {
    const MessageType* found = PartyMessageTypes::Headers().FindByType(type);
    if (found == nullptr) {
        throw std::logic_error(std::string("Message class ") + type.name() + " has no registered header");
    }
    return found->header;
}

bool PartyMessage::TryGetHeader(std::type_index type, std::uint8_t& header) {
    const MessageType* found = PartyMessageTypes::Headers().FindByType(type);
    // A miss writes 0 over the caller's value, so only the return value tells success.
    header = found != nullptr ? found->header : 0;
    return found != nullptr;
}

}  // namespace scrivora
