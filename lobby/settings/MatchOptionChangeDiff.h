#pragma once
// What of the match settings changed between two records, as three hashes: the mode, the
// options (rounds, chain length, grid size, drawing options, anonymous voting) and the
// word list (id, name, own words). Compared within one run only.
#include <cstdint>
#include <string>
#include <vector>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

struct MatchOptionChangeDiff {
    std::int32_t modeHash = 0;
    std::int32_t optHash = 0;
    std::int32_t wordListHash = 0;

    static MatchOptionChangeDiff From(const GameSpec& spec);

    // Against the newer diff: the UI text keys of the chat lines, in the order mode,
    // options, word list, and whether ready players become unready (mode or word list).
    // True when there is at least one line.
    bool NoteworthyChange(const MatchOptionChangeDiff& newOptions, std::vector<std::string>& messages,
                          bool& unready) const;
};

}  // namespace scrivora
