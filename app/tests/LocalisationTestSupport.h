/*
 * Supplies the fixed texts that the localisation tests compare against, so changing an entry here
 * can change the outcome of several tests. German has a single entry, which leaves its other
 * lookups to fall back to English.
 */
#pragma once
// A text lookup over tables built in code, on a memory preference store.
#include <memory>

#include "app/text/Localisation.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora::testing {

struct LocalisationRig {
    LocalisationRig() {
        // The festival key is stored without the underscore that its enum name starts with.
        // Smart.Quoted stands here as well as in the Smart table, with different texts, so a test
        // can tell which table was read.
        tables.SetTable("en", "UIKeys",
                        {{"UIKey.Chat", "Chat"},
                         {"UIKey.2025LNYFestivalBundle", "Festival bundle"},
                         {"UIKey.Sound", ""},
                         {"Smart.Quoted", "UIKeys copy of Quoted"},
                         {"UIKey.Mo3", "March"}});
        tables.SetTable("en", "Smart",
                        {{"Smart.KickNick", "Kick <size={size}>{nick}</size>?"},
                         {"Smart.Round", "Round {round} of {totalRoundCount}"},
                         {"Smart.Quoted", "\"{s}\""},
                         {"Smart.NoGuessSubmitted", ""},
                         {"Smart.DaysShort", "{time} d"},
                         {"Smart.HoursShort", "{time} h"},
                         {"Smart.MinutesShort", "{time} m"},
                         {"Smart.SecondsShort", "{time} s"}});
        tables.SetTable("en", "Rewards", {{"Rew.BRTier1", "Battle royale winner"}});
        tables.SetTable("en", "Characters", {{"Char.Zoey", "Zoey"}});
        tables.SetTable("de", "UIKeys", {{"UIKey.Chat", "Plaudern"}});
    }

    // The declaration order matters: loc is built from store and tables, so they must be
    // constructed before it and destroyed after it.
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc = std::make_unique<Localisation>(store, tables);
};

}  // namespace scrivora::testing
