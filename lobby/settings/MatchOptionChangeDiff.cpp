// Hashes the mode, options and other parts of a settings record to tell what changed.
#include "lobby/settings/MatchOptionChangeDiff.h"

namespace scrivora {

// From condenses a record into three hashes, and NoteworthyChange compares two such results hash
// by hash to build the messages.
MatchOptionChangeDiff MatchOptionChangeDiff::From(const GameSpec& spec) {
    return {spec.GetGameModeHashCode(), spec.GetGameModifierHashCode(), spec.GetWordlistHashCode()};
}

bool MatchOptionChangeDiff::NoteworthyChange(const MatchOptionChangeDiff& newOptions,
                                             std::vector<std::string>& messages, bool& unready) const {
    // Both outputs are reset first, so nothing from an earlier call remains.
    messages.clear();
    unready = false;
    if (newOptions.modeHash != modeHash) {
        messages.emplace_back("GameModeChanged");
        unready = true;
    }
    // A change of options alone gives a message but leaves unready false.
    if (newOptions.optHash != optHash) messages.emplace_back("GameOptionsChanged");
    if (newOptions.wordListHash != wordListHash) {
        messages.emplace_back("GameWordlistChanged");
        unready = true;
    }
    return !messages.empty();
}

}  // namespace scrivora
