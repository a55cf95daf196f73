#pragma once
// The named null of the Chain drawing screen's archive seams for tests that file no drawing:
// no address (the archive logs it is not configured) and English.
#include <cstdint>
#include <string>

#include "modes/chain/screens/ChainTurnScreens.h"

namespace scrivora::chain_test {

inline ChainTurnScreenDeps& WithoutArchive(ChainTurnScreenDeps& deps) {
    deps.archiveBaseUrl = [] { return std::string(); };
    deps.archiveLanguage = [] { return std::uint8_t{0}; };
    return deps;
}

}  // namespace scrivora::chain_test
