#pragma once
// Which message class carries which header byte.
//
// HeaderTypeLookup is the two-way table class <-> header of every class that declares a
// header. A header taken by two classes is a programming error: the declaration fails with
// std::logic_error, and the table serves no further lookups, so no party message can be
// encoded or decoded until the program is fixed.
//
// MessageTypeDef is a group of message classes marked for the dispatcher (a container such
// as "CommonMessages", or a record such as "GameSpec" that is a message itself). The
// dispatcher's tables (MessageDispatcher::InitTypes) hold exactly the classes of the
// declared groups.
//
// The process-wide instances are filled at start-up, before any message is sent or
// received: each library declares its groups (for this one DeclareNetPartyMessages(),
// PartyMessageCatalog.h) and the start-up then calls MessageDispatcher::InitTypes().
// Declaring the same class under the same header again changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/collections/BidirectionalDictionary.h"
#include "net/party/PartyMessage.h"

namespace scrivora {

// A message class that is dropped silently when no handler is registered for it.
template <class T>
concept IgnoresMissingHandler = requires {
    requires T::kIgnoreMissingHandler;
};

// What the registry and the dispatcher know of one message class.
struct MessageType {
    std::type_index type = typeid(void);
    std::uint8_t header = 0;
    std::string_view name;
    std::unique_ptr<PartyMessage> (*create)() = nullptr;  // an object with constructor values
    bool ignoreMissingHandler = false;

    template <PartyMessageClass T>
    static MessageType Of() {
        return MessageType{typeid(T), T::kPartyMessageHeader.Header, T::kTypeName,
                           []() -> std::unique_ptr<PartyMessage> { return std::make_unique<T>(); },
                           IgnoresMissingHandler<T>};
    }
};

struct MessageTypeDef {
    std::string Name;
    std::vector<MessageType> Types;  // the group's classes that have a header
};

template <PartyMessageClass... T>
MessageTypeDef MakeMessageTypeDef(std::string name) {
    return MessageTypeDef{std::move(name), {MessageType::Of<T>()...}};
}

class HeaderTypeLookup {
public:
    // Adds the pair; std::logic_error (after logging it) when the header or the class is
    // already paired otherwise.
    void Add(const MessageType& type);

    // Null when unknown, or after a failed Add.
    const MessageType* FindByHeader(std::uint8_t header) const;
    const MessageType* FindByType(std::type_index type) const;

    bool Failed() const { return failed_; }
    std::size_t Count() const { return pairs_.Count(); }

private:
    BidirectionalDictionary<std::type_index, std::uint8_t> pairs_;
    std::vector<MessageType> byHeader_ = std::vector<MessageType>(256);
    bool failed_ = false;
};

// The process-wide registry of message classes and groups.
class PartyMessageTypes {
public:
    static HeaderTypeLookup& Headers();

    // Adds the group's classes to the header table and records the group (a group declared
    // again under the same name gains the new classes).
    static void DeclareGroup(const MessageTypeDef& group);
    // A class with a header that belongs to no group: known to the header table only.
    static void DeclareUngrouped(const MessageType& type);

    static const std::vector<MessageTypeDef>& Groups();
};

}  // namespace scrivora
