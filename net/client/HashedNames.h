#pragma once
// The replacement name of a nick when player names are hidden. The match framework's
// name hasher fills it per client (Install, with the client bound); until then, and for
// code that belongs to no client, a neutral name made from the nick's hash stands in, so
// a hidden nick is never shown.
#include <functional>
#include <memory>
#include <string>

namespace scrivora {

class HashedNames {
public:
    using Hasher = std::function<std::string(const std::string& nick)>;

    // The bound client's replacement name of the nick.
    static std::string Of(const std::string& nick);
    // Installs the bound client's hasher; an empty one restores the neutral name.
    static void Install(Hasher hasher);
    // "Player " and a number from the nick's fixed string hash.
    static std::string NeutralName(const std::string& nick);
};

}  // namespace scrivora
