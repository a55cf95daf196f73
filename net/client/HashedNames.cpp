// Gives a nick's replacement name through the hasher installed per client, or a neutral one without
// it.
#include "net/client/HashedNames.h"

#include <cstdint>

#include "core/ClientServices.h"
#include "core/DeterministicHasher.h"

namespace scrivora {
namespace {

struct HashedNamesSlot {
    HashedNames::Hasher hasher;
};

}  // namespace

std::string HashedNames::NeutralName(const std::string& nick) {
    const auto hash = static_cast<std::uint32_t>(FixedStringHash(std::string_view(nick)));
    return "Player " + std::to_string(hash % 10000U);
}

std::string HashedNames::Of(const std::string& nick) {
    HashedNames::Hasher hasher = ClientServices::Current().Local<HashedNamesSlot>().hasher;
    return hasher ? hasher(nick) : NeutralName(nick);
}

void HashedNames::Install(Hasher hasher) {
    ClientServices::Current().Local<HashedNamesSlot>().hasher = std::move(hasher);
}

}  // namespace scrivora
