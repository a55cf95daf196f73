#pragma once
// Member names of the game modes, as the "gamemode" setting stores them.
#include <array>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"
#include "net/party/MatchEnums.h"

namespace scrivora {

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::pair<GameMode, std::string_view>, 5> kValues{{
        {GameMode::Chain, "Chain"},
        {GameMode::Sync, "Sync"},
        {GameMode::ML, "ML"},
        {GameMode::OnlyLobbyDrawing, "OnlyLobbyDrawing"},
        {GameMode::AIBattleRoyal, "AIBattleRoyal"},
    }};
};

}  // namespace scrivora
