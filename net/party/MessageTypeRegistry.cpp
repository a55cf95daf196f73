// The two-way table of message classes and header bytes, and the declared groups.
#include "net/party/MessageTypeRegistry.h"

#include <stdexcept>

#include "core/log/LogHelper.h"

namespace scrivora {

// Both checks run before either table is written, so a refused pair changes nothing but the failed
// flag.
void HeaderTypeLookup::Add(const MessageType& type) {
    const MessageType& taken = byHeader_[type.header];
    std::uint8_t existingHeader = 0;
    const bool typeKnown = pairs_.TryGetValue(type.type, existingHeader);
    if (typeKnown && existingHeader == type.header) return;  // declared again: nothing changes
    if (pairs_.Contains(type.header) || typeKnown) {
        // If class A holds 80 and B asks for 80, the text names A; if A itself asks for the free
        // header 82, it names A again, as the class already paired.
        const std::string_view holder = pairs_.Contains(type.header) ? taken.name : type.name;
        const std::string text = "Message type " + std::string(type.name) + " is trying to register a header of " +
                                 std::to_string(type.header) + " but that's already registered to " +
                                 std::string(holder) + ". Check the attributes for both of these types!";
        // Set before the throw, so lookups keep returning null even if a caller catches the
        // exception.
        failed_ = true;
        LogHelper::Error(text);
        throw std::logic_error(text);
    }
    pairs_.Add(type.type, type.header);
    byHeader_[type.header] = type;
}

const MessageType* HeaderTypeLookup::FindByHeader(std::uint8_t header) const {
    // An unused slot still holds a default MessageType whose create is null, so the pair table
    // decides whether the slot counts.
    if (failed_ || !pairs_.Contains(header)) return nullptr;
    return &byHeader_[header];
}

const MessageType* HeaderTypeLookup::FindByType(std::type_index type) const {
    std::uint8_t header = 0;
    if (failed_ || !pairs_.TryGetValue(type, header)) return nullptr;
    return &byHeader_[header];
}

namespace {

std::vector<MessageTypeDef>& GroupList() {
    static std::vector<MessageTypeDef> groups;
    return groups;
}

}  // namespace

HeaderTypeLookup& PartyMessageTypes::Headers() {
    static HeaderTypeLookup lookup;
    return lookup;
}

void PartyMessageTypes::DeclareGroup(const MessageTypeDef& group) {
    // Headers come first: a clash throws before the group is recorded, though classes added ahead
    // of the clash stay in the header table.
    for (const MessageType& type : group.Types) Headers().Add(type);
    auto& groups = GroupList();
    MessageTypeDef* target = nullptr;
    for (auto& existing : groups) {
        if (existing.Name == group.Name) target = &existing;
    }
    if (target == nullptr) {
        groups.push_back(MessageTypeDef{group.Name, {}});
        // Taken after push_back, which may move the elements.
        target = &groups.back();
    }
    for (const MessageType& type : group.Types) {
        bool present = false;
        // Compares classes only, so a class listed twice within the group is also recorded once.
        for (const MessageType& known : target->Types) present = present || known.type == type.type;
        if (!present) target->Types.push_back(type);
    }
}

void PartyMessageTypes::DeclareUngrouped(const MessageType& type) { Headers().Add(type); }

const std::vector<MessageTypeDef>& PartyMessageTypes::Groups() { return GroupList(); }

}  // namespace scrivora
