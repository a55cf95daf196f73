// Gives a nick's replacement name through the client's hasher, or a neutral one without it.
#include "net/client/HashedNames.h"

#include <cstdint>

#include "core/DeterministicHasher.h"

namespace scrivora {
std::string HashedNames::NeutralName(const std::string& nick) {
    const auto hash = static_cast<std::uint32_t>(FixedStringHash(std::string_view(nick)));
    return "Player " + std::to_string(hash % 10000U);
}

std::string HashedNames::Of(const std::string& nick, const Hasher& hasher) {
    return hasher ? hasher(nick) : NeutralName(nick);
}

}  // namespace scrivora
