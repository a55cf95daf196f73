#pragma once
// The replacement name of a nick when player names are hidden. The match framework's
// name hasher gives it per client (its caller hands the hasher in); without one, a
// neutral name made from the nick's hash stands in, so a hidden nick is never shown.
#include <functional>
#include <string>

namespace scrivora {

class HashedNames {
public:
    using Hasher = std::function<std::string(const std::string& nick)>;

    // The hasher's replacement name of the nick; the neutral name without a hasher.
    static std::string Of(const std::string& nick, const Hasher& hasher);
    // "Player " and a number from the nick's fixed string hash.
    static std::string NeutralName(const std::string& nick);
};

}  // namespace scrivora
