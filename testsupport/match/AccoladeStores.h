#pragma once
// Stores filled by hand for the accolade parsers' tests and benchmark: a chat log, a
// drawing store, the trackers, the chain store and candidates over every accolade, with a
// view of the match (settings, spawned players, booted ids) to evaluate against.
//
//   AccoladeStores stores({"a", "b"});
//   stores.Drawing(17, {stores.Line(3, 0xff0000, 2)});
//   parser.Evaluate(stores.view, stores.Sources());
//   stores.Has("a", AccoladeEnum::Draw_Rainbow_TotalGame);
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeTracker.h"
#include "match/accolades/parsing/CommonAccoladeParser.h"
#include "match/chain/GameChainLookup.h"
#include "match/chat/ChatManager.h"
#include "match/round/RoundSession.h"
#include "match/trackers/MatchTrackers.h"

namespace scrivora::testsupport {

class AccoladeStores {
public:
    // Players with indices 0, 1, 2 ... in the given order, all starting players.
    explicit AccoladeStores(const std::vector<std::string>& playerIds) {
        std::vector<AccoladeInfo> infos;
        for (const auto& [type, name] : EnumNames<AccoladeEnum>::kValues) {
            if (type == AccoladeEnum::None) continue;
            AccoladeInfo info(type);
            info.Rarity = AccoladeRarity::Common;
            infos.push_back(info);
        }
        definitions.InitStaticAccoladeDict(&infos);
        candidates.ConfigureForNewGame(playerIds);
        for (std::size_t i = 0; i < playerIds.size(); ++i)
            view.spawnedPlayers.push_back({playerIds[i], static_cast<std::uint8_t>(i)});
        view.spec.RoundCount = 1;
        // Player lines are taken as in the lobby, from any sender.
        chat.Hooks().activeScene = [] { return ChatScene::Lobby; };
        chat.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
            return std::optional<std::string>("Fox");
        };
    }

    AccoladeSources Sources() { return AccoladeSources{chat, drawings, announced, roundTimes, chains, candidates}; }

    // A line of `points` points 10 apart on a horizontal, with its colour and brush size.
    static LineInformation Line(int points, std::int32_t color = 0, std::uint8_t brushSize = 1) {
        LineInformation line;
        line.Color = color;
        line.BrushSize = brushSize;
        for (int i = 0; i < points; ++i) line.Points.emplace_back(10.0f * static_cast<float>(i), 0.0f);
        return line;
    }
    void Drawing(std::int32_t drawingId, std::vector<LineInformation> lines) {
        auto drawing = std::make_shared<VectorDrawingContainer>(std::move(lines));
        drawing->DrawingId = drawingId;
        drawings.Upsert(drawing);
    }
    void Say(const std::string& senderId, int lines, bool hiddenForGuessers = false) {
        for (int i = 0; i < lines; ++i)
            chat.ReceiveUserChat(senderId, senderId, "line " + std::to_string(i), hiddenForGuessers);
    }

    const std::vector<AccoladeTracker::AwardedAccolade>* CandidatesOf(const std::string& id) const {
        return candidates.AwardedToPlayerId().find_value(id);
    }
    bool Has(const std::string& id, AccoladeEnum accolade) const { return ValueOf(id, accolade).has_value(); }
    // The candidate's value text ("" without a value), or nothing when there is none.
    std::optional<std::string> ValueOf(const std::string& id, AccoladeEnum accolade) const {
        if (const auto* list = CandidatesOf(id)) {
            for (const auto& candidate : *list)
                if (candidate.Accolade == accolade)
                    return candidate.AccoladeSmartVals ? candidate.AccoladeSmartVals->Value : std::string();
        }
        return std::nullopt;
    }
    // Everyone holding the accolade, in the players' order.
    std::vector<std::string> Holders(AccoladeEnum accolade) const {
        std::vector<std::string> holders;
        for (const auto& [id, list] : candidates.AwardedToPlayerId())
            if (Has(id, accolade)) holders.push_back(id);
        return holders;
    }

    double now = 0.0;
    RoundSession session;
    ChatManager chat{session};
    DrawingContainerLookup drawings;
    AnnouncedDisconnectTracker announced{[this] { return now; }};
    GameRoundTimeTracker roundTimes;
    GameChainLookup chains;
    AccoladeDictionary definitions;
    AccoladeTracker candidates{definitions};
    AccoladeMatchView view;
};

}  // namespace scrivora::testsupport
