#pragma once
// The login providers reached through the browser or a platform sign-in; the names are
// shown to the player.
#include <string>

namespace scrivora {

enum class OAuthProvider : int { Steam = 0, Apple = 1, Google = 2 };

inline std::string ProviderName(OAuthProvider provider) {
    switch (provider) {
        case OAuthProvider::Steam: return "Steam";
        case OAuthProvider::Apple: return "Apple";
        case OAuthProvider::Google: return "Google";
    }
    return std::to_string(static_cast<int>(provider));
}

}  // namespace scrivora
