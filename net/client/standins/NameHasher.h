#pragma once
// Stand-in for the match framework's name hasher (NameHasher.GetHashedName): a replacement
// name chosen by the nickname's hash, used when player names are hidden. The match
// framework's word list of replacement names replaces this short one.
#include <array>
#include <string>

#include "core/DeterministicHasher.h"

namespace scrivora::standin {

class NameHasher {
public:
    static std::string GetHashedName(const std::string& nickname) {
        static constexpr std::array<const char*, 8> names{"Otter",  "Heron", "Lynx",  "Marten",
                                                          "Puffin", "Ibex",  "Gecko", "Wren"};
        DeterministicHasher hasher;
        hasher.Add(nickname);
        const auto hash = static_cast<std::uint32_t>(hasher.GetHashCode());
        return names[hash % names.size()];
    }
};

}  // namespace scrivora::standin
