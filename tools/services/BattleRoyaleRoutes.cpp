// The battle-royale service, standing in for the makers' one (the admission, seating and
// leaderboard routes; events, submissions and thumbnails come with the match flow):
//
// | route | answer |
// |---|---|
// | GET /stats/seconds | seconds until the next match starts; "full" when it has no seat left, "late" when it starts
// within the join cut-off |
// | GET /stats/required, /stats/joined | the minimum entrants of a match; the entrants of the next match |
// | GET /join/{id}/{nick}/{char} | MatchJoinResponse; "full", "late"; the same answer again for a player already in |
// | GET /ping/{match}/{user} | BRLobbyInfo: seconds to the start, the entrants with their ships, the asker's ship |
// | GET /leave/{match}/{player} | "ok"; a player leaves a match that has not started (again: no change) |
// | GET /lb/{month}/{year}/{player} | BRLeaderboardResponse of that month (July 2024 to now); 404 outside |
// | GET /lb/medal/{player} | "true" or "false" |
// | GET /pf/ids/{title}/{master} | "ok"; the link of the player's two ids |
// | GET /events/{match}/{user}/{last} | the BRMatchEvent numbered last + 1 as the player sees it; an empty body while
// there is none yet |
// | POST /submit/{match}/{user}/{key} | "ok" for the round's drawing (LineInformationCollection); "ignored" for a
// second one or one after the round; 401 for a wrong key |
//
// Who asks is proved by the header "SessionTicket": a route that names a player answers
// only that account's ticket (401 else); the medal, which others may see, any live one.
// Path values are single percent-encoded segments, read from the raw target, so a
// nickname may hold "/" or blanks. A match opens when first asked about and starts
// `lobbyWaitSeconds` later; `bots` service-side entrants join every match as it opens.
// From its start the match runs as BattleRoyaleMatchRunner describes, advanced by every
// request about it; each human's result goes to the month's leaderboard when their match
// ends.
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "core/log/LogHelper.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleMatchRunner.h"
#include "tools/services/BattleRoyaleStore.h"
#include "tools/services/RouteReplies.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {
namespace {

constexpr std::size_t kMaxSegment = 64;  // bytes of an id, nickname or character id
constexpr int kEarliestYear = 2024, kEarliestMonth = 7;
constexpr std::int64_t kTicksPerMs = 10'000;

using routes::Proto;
using routes::Text;

// The decoded segments of the raw target after `prefix`; none when one is broken, empty
// (the last may be when `lastMayBeEmpty`) or too long, or when the count differs from `count`.
std::optional<std::vector<std::string>> Segments(const httplib::Request& request, std::string_view prefix,
                                                 std::size_t count, bool lastMayBeEmpty = false) {
    std::string_view path = request.target;
    path = path.substr(0, path.find('?'));
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    path.remove_prefix(prefix.size());
    std::vector<std::string> out;
    while (true) {
        const auto slash = path.find('/');
        auto decoded = platform::UrlDecode(path.substr(0, slash));
        const bool last = slash == std::string_view::npos;
        if (!decoded || (decoded->empty() && !(last && lastMayBeEmpty)) || decoded->size() > kMaxSegment)
            return std::nullopt;
        out.push_back(std::move(*decoded));
        if (last) break;
        path.remove_prefix(slash + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::string RandomHex(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto random = platform::RandomBytes(bytes);
    if (!random) return {};
    std::string out;
    for (const auto b : *random) {
        out.push_back(kHex[b >> 4U]);
        out.push_back(kHex[b & 15U]);
    }
    return out;
}

struct Entrant {
    BRLobbyPlayerInfo info;
    std::string key;
    bool bot = false;
};

struct Match {
    std::string id;
    std::int64_t opensAtMs = 0;
    std::int64_t startsAtMs = 0;
    std::vector<Entrant> entrants;
    std::unique_ptr<BattleRoyaleMatchRunner> run;  // from the start on

    Entrant* Find(const std::string& playerId) {
        auto it = std::find_if(entrants.begin(), entrants.end(),
                               [&](const Entrant& e) { return e.info.PlayerID == playerId; });
        return it == entrants.end() ? nullptr : &*it;
    }
};

// The matches of this run: the one open for joining and those already started.
class Matches {
public:
    Matches(const BattleRoyaleSettings& settings, std::function<std::int64_t()> clock)
        : settings_(settings), clock_(std::move(clock)) {}

    std::int64_t NowMs() const {
        if (clock_) return clock_();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // Seconds until the start, rounded up (0 or less once started).
    static std::int64_t Remaining(const Match& match, std::int64_t nowMs) {
        const std::int64_t left = match.startsAtMs - nowMs;
        return left > 0 ? (left + 999) / 1000 : left / 1000;
    }

    // The match open for joining, opened now when none is.
    Match& Next(std::int64_t nowMs) {
        if (open_.empty() || matches_.at(open_).startsAtMs <= nowMs) {
            Match match;
            match.id = RandomHex(8);
            match.opensAtMs = nowMs;
            match.startsAtMs = nowMs + std::int64_t{settings_.lobbyWaitSeconds} * 1000;
            for (int i = 0; i < settings_.bots; ++i) {
                Entrant bot;
                bot.bot = true;
                bot.info.PlayerID = "bot-" + std::to_string(i + 1);
                bot.info.Nick = "Bot " + std::to_string(i + 1);
                Seat(match, bot);
            }
            open_ = match.id;
            matches_[match.id] = std::move(match);
        }
        return matches_.at(open_);
    }
    Match* Find(const std::string& id) {
        auto it = matches_.find(id);
        return it == matches_.end() ? nullptr : &it->second;
    }
    void Seat(Match& match, Entrant& entrant) const {
        entrant.info.ShipNum =
            static_cast<std::uint8_t>(match.entrants.size() / static_cast<std::size_t>(settings_.seatsPerShip));
        match.entrants.push_back(entrant);
    }
    // Seats follow the order of joining: a leave moves the later entrants up.
    void Reseat(Match& match) const {
        for (std::size_t i = 0; i < match.entrants.size(); ++i)
            match.entrants[i].info.ShipNum =
                static_cast<std::uint8_t>(i / static_cast<std::size_t>(settings_.seatsPerShip));
    }

    std::mutex mutex;

private:
    const BattleRoyaleSettings& settings_;
    std::function<std::int64_t()> clock_;
    std::map<std::string, Match> matches_;
    std::string open_;
};

std::optional<BackendAccount> TicketAccount(const RouteContext& c, const httplib::Request& request) {
    if (!request.has_header("SessionTicket")) return std::nullopt;
    auto account = c.backend.ByTicket(request.get_header_value("SessionTicket"));
    if (!account || account->banned) return std::nullopt;
    return account;
}

// True when the request carries the live ticket of the player named.
bool AsksFor(const RouteContext& c, const httplib::Request& request, const std::string& playerId) {
    const auto account = TicketAccount(c, request);
    return account && account->titleId == playerId;
}

// The year and month of a time in UTC.
std::pair<int, int> YearMonthOf(std::int64_t ms) {
    const BRCivilTime t = CivilFromTicks(kBattleRoyalUnixEpochTicks + ms * kTicksPerMs);
    return {t.year, t.month};
}

// The label texts of a label list file ("label,difficulty" per line).
std::vector<std::string> ReadLabels(const std::filesystem::path& file) {
    std::vector<std::string> labels;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        labels.push_back(line.substr(0, line.find(',')));
    }
    return labels;
}

// The shipped classifier's confidence for the label; every drawing scores 0 without it.
BattleRoyaleJudge ShippedJudge(const std::string& modelsDir) {
    if (modelsDir.empty()) return {};
    std::ifstream in(std::filesystem::path(modelsDir) / "classifier.onnx", std::ios::binary);
    platform::Bytes model{std::istreambuf_iterator<char>(in), {}};
    if (model.empty()) {
        LogHelper::Warn("No classifier in " + modelsDir + ": battle-royale drawings all score 0");
        return {};
    }
    auto processor = std::make_shared<MLProcessor>();
    processor->ClassificationModel = std::move(model);
    return [processor](const std::vector<LineInformation>& lines, std::int32_t label) {
        return processor->GetSpecificConfidence(lines, label);
    };
}

struct RunContext {
    BattleRoyaleRunSettings settings;
    std::vector<std::string> labels;
    BattleRoyaleJudge judge;
    std::mt19937 random{std::random_device{}()};
};

// Starts the match's run once its start has come, and advances it; results of players
// whose match ended go to the store.
BattleRoyaleMatchRunner* Advance(Match& match, std::int64_t nowMs, RunContext& run, RouteContext& c) {
    if (!match.run) {
        if (nowMs < match.startsAtMs) return nullptr;
        std::vector<BattleRoyaleEntrant> entrants;
        for (const Entrant& e : match.entrants) entrants.push_back({e.info, e.key, e.bot});
        match.run = std::make_unique<BattleRoyaleMatchRunner>(
            run.settings, std::move(entrants), run.labels, run.judge,
            [&run](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(run.random); },
            match.startsAtMs);
        match.run->winsBefore = [&c](const std::string& id) { return c.royale.TotalWins(id); };
    }
    match.run->Advance(nowMs);
    const auto [year, month] = YearMonthOf(nowMs);
    for (const auto& r : match.run->TakeResults())
        if (!c.royale.AddResult(r.playerId, r.nick, r.charId, year, month, r.score, r.won))
            LogHelper::Error("Could not store the battle-royale result of a match");
    return match.run.get();
}

}  // namespace

void RegisterBattleRoyaleRoutes(httplib::Server& server, RouteContext& context) {
    auto matches = std::make_shared<Matches>(context.config.battleRoyale, context.config.battleRoyaleClock);
    RouteContext* c = &context;
    const BattleRoyaleSettings* settings = &context.config.battleRoyale;
    auto run = std::make_shared<RunContext>();
    run->settings.roundSeconds = settings->roundSeconds;
    run->settings.epicSeconds = settings->epicSeconds;
    run->settings.intermissionSeconds = settings->intermissionSeconds;
    run->settings.minPlayers = settings->minPlayers;
    run->settings.rewardCharacterId = settings->rewardCharacterId;
    run->labels = settings->labels;
    if (run->labels.empty() && !context.config.battleRoyaleModelsDir.empty())
        run->labels = ReadLabels(std::filesystem::path(context.config.battleRoyaleModelsDir) / "labels.txt");
    run->judge = context.config.battleRoyaleJudge ? context.config.battleRoyaleJudge
                                                  : ShippedJudge(context.config.battleRoyaleModelsDir);

    server.Get("/stats/seconds", [matches, settings](const httplib::Request&, httplib::Response& rs) {
        std::lock_guard lock(matches->mutex);
        const std::int64_t now = matches->NowMs();
        Match& next = matches->Next(now);
        if (next.entrants.size() >= static_cast<std::size_t>(settings->maxPlayers)) return Text(rs, 200, "full");
        const std::int64_t left = Matches::Remaining(next, now);
        if (left < settings->joinCutoffSeconds) return Text(rs, 200, "late");
        Text(rs, 200, std::to_string(left));
    });
    server.Get("/stats/required", [settings](const httplib::Request&, httplib::Response& rs) {
        Text(rs, 200, std::to_string(settings->minPlayers));
    });
    server.Get("/stats/joined", [matches](const httplib::Request&, httplib::Response& rs) {
        std::lock_guard lock(matches->mutex);
        Text(rs, 200, std::to_string(matches->Next(matches->NowMs()).entrants.size()));
    });

    server.Get(R"(/join/.*)", [matches, settings, c](const httplib::Request& rq, httplib::Response& rs) {
        // A player without a chosen character joins with an empty one: the default.
        const auto parts = Segments(rq, "/join/", 3, true);
        if (!parts) return Text(rs, 400, "bad request");
        const std::string& playerId = (*parts)[0];
        if (!AsksFor(*c, rq, playerId)) return Text(rs, 401, "invalid ticket");
        std::lock_guard lock(matches->mutex);
        const std::int64_t now = matches->NowMs();
        Match& next = matches->Next(now);
        MatchJoinResponse answer;
        answer.MatchID = next.id;
        answer.ServerTime = kBattleRoyalUnixEpochTicks + now * kTicksPerMs;
        answer.MinPlayerCount = static_cast<std::uint8_t>(std::min(settings->minPlayers, 255));
        // A retried join that did arrive gets the same seat and key.
        if (const Entrant* known = next.Find(playerId)) {
            answer.Key = known->key;
            return Proto(rs, answer);
        }
        if (next.entrants.size() >= static_cast<std::size_t>(settings->maxPlayers)) return Text(rs, 200, "full");
        if (Matches::Remaining(next, now) < settings->joinCutoffSeconds) return Text(rs, 200, "late");
        Entrant entrant;
        entrant.info.PlayerID = playerId;
        entrant.info.Nick = (*parts)[1];
        entrant.info.CharID = (*parts)[2];
        entrant.key = RandomHex(16);
        if (entrant.key.empty()) return Text(rs, 500, "internal");
        matches->Seat(next, entrant);
        answer.Key = entrant.key;
        Proto(rs, answer);
    });

    server.Get(R"(/ping/.*)", [matches, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto parts = Segments(rq, "/ping/", 2);
        if (!parts) return Text(rs, 400, "bad request");
        if (!AsksFor(*c, rq, (*parts)[1])) return Text(rs, 401, "invalid ticket");
        std::lock_guard lock(matches->mutex);
        Match* match = matches->Find((*parts)[0]);
        Entrant* own = match ? match->Find((*parts)[1]) : nullptr;
        if (!own) return Text(rs, 404, "not in this match");
        BRLobbyInfo info;
        info.RemainingSec = static_cast<std::int16_t>(
            std::clamp<std::int64_t>(Matches::Remaining(*match, matches->NowMs()), INT16_MIN, INT16_MAX));
        info.PlayerShipNum = own->info.ShipNum;
        for (const Entrant& e : match->entrants) info.JoinedPlayers.push_back(e.info);
        Proto(rs, info);
    });

    server.Get(R"(/leave/.*)", [matches, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto parts = Segments(rq, "/leave/", 2);
        if (!parts) return Text(rs, 400, "bad request");
        if (!AsksFor(*c, rq, (*parts)[1])) return Text(rs, 401, "invalid ticket");
        std::lock_guard lock(matches->mutex);
        Match* match = matches->Find((*parts)[0]);
        if (!match) return Text(rs, 404, "no such match");
        if (match->startsAtMs > matches->NowMs()) {
            auto& list = match->entrants;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Entrant& e) { return !e.bot && e.info.PlayerID == (*parts)[1]; }),
                       list.end());
            matches->Reseat(*match);
        }
        Text(rs, 200, "ok");
    });

    server.Get(R"(/lb/.*)", [matches, settings, c](const httplib::Request& rq, httplib::Response& rs) {
        if (const auto medal = Segments(rq, "/lb/medal/", 1)) {
            if (!TicketAccount(*c, rq)) return Text(rs, 401, "invalid ticket");
            return Text(rs, 200, c->royale.HasMedal((*medal)[0]) ? "true" : "false");
        }
        const auto parts = Segments(rq, "/lb/", 3);
        if (!parts) return Text(rs, 400, "bad request");
        const auto month = ParseDecimalAnswer((*parts)[0]);
        const auto year = ParseDecimalAnswer((*parts)[1]);
        if (!month || !year || *month < 1 || *month > 12) return Text(rs, 400, "bad month");
        const std::string& playerId = (*parts)[2];
        if (!AsksFor(*c, rq, playerId)) return Text(rs, 401, "invalid ticket");
        const auto [nowYear, nowMonth] = YearMonthOf(matches->NowMs());
        const int asked = *year * 12 + *month, earliest = kEarliestYear * 12 + kEarliestMonth,
                  latest = nowYear * 12 + nowMonth;
        if (asked < earliest || asked > latest) return Text(rs, 404, "no leaderboard");
        if (asked < latest) c->royale.CloseMonth(*year, *month, settings->rewardPercentage);
        const auto ranking = c->royale.Leaderboard(*year, *month, playerId);
        BRLeaderboardResponse board;
        board.TopTen = ranking.topTen;
        board.Requester = ranking.requester;
        board.TotalPlayerCount = ranking.total;
        if (!settings->rewardCharacterId.empty()) {
            board.ContainsMonthRewardData = true;
            board.CurMonthRewardId = settings->rewardCharacterId;
            board.MonthRewardPercentage = settings->rewardPercentage;
            const int nextYear = *month == 12 ? *year + 1 : *year, nextMonth = *month == 12 ? 1 : *month + 1;
            const std::int64_t sinceEpoch = TicksFromCivil(nextYear, nextMonth) - kBattleRoyalUnixEpochTicks;
            board.MonthRewardDeadline =
                BRDateTime{sinceEpoch / 10'000'000, BRDateTime::Unit::Seconds, BRDateTime::Kind::Utc};
        }
        Proto(rs, board);
    });

    server.Get(R"(/events/.*)", [matches, run, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto parts = Segments(rq, "/events/", 3);
        if (!parts) return Text(rs, 400, "bad request");
        const auto last = ParseDecimalAnswer((*parts)[2]);
        if (!last || *last < -1) return Text(rs, 400, "bad event number");
        if (!AsksFor(*c, rq, (*parts)[1])) return Text(rs, 401, "invalid ticket");
        std::lock_guard lock(matches->mutex);
        Match* match = matches->Find((*parts)[0]);
        if (!match || !match->Find((*parts)[1])) return Text(rs, 404, "not in this match");
        BattleRoyaleMatchRunner* runner = Advance(*match, matches->NowMs(), *run, *c);
        const auto event = runner ? runner->EventAfter((*parts)[1], *last) : std::nullopt;
        // No event yet: an empty answer, which the client asks again after.
        rs.status = 200;
        rs.set_content(event.value_or(std::string()), "application/x-protobuf");
    });

    server.Post(R"(/submit/.*)", [matches, run, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto parts = Segments(rq, "/submit/", 3);
        if (!parts) return Text(rs, 400, "bad request");
        if (!AsksFor(*c, rq, (*parts)[1])) return Text(rs, 401, "invalid ticket");
        LineInformationCollection drawing;
        if (!routes::Read(rq, drawing)) {
            LogHelper::Warn("A battle-royale submission could not be read");
            return Text(rs, 400, "bad drawing");
        }
        std::lock_guard lock(matches->mutex);
        Match* match = matches->Find((*parts)[0]);
        if (!match) return Text(rs, 404, "not in this match");
        const std::int64_t now = matches->NowMs();
        BattleRoyaleMatchRunner* runner = Advance(*match, now, *run, *c);
        if (!runner) return Text(rs, 200, "ignored");  // before the start: nothing to draw yet
        using R = BattleRoyaleMatchRunner::SubmitResult;
        // Kept for the submitter's ship mates' thumbnails (only a judged drawing is shown).
        std::vector<LineInformation> lines = drawing.lines;
        const std::int32_t round = runner->RoundsStarted();
        switch (runner->Submit((*parts)[1], (*parts)[2], std::move(drawing.lines), now)) {
            case R::Accepted:
                LogHelper::Debug("Battle royale: match " + match->id + " took a drawing of " +
                                 std::to_string(lines.size()) + " strokes in round " + std::to_string(round));
                if (const Entrant* entrant = match->Find((*parts)[1]))
                    c->royaleDrawings->Submit(match->id, round, entrant->info.PlayerID, entrant->info.ShipNum,
                                              std::move(lines));
                Advance(*match, now, *run, *c);
                return Text(rs, 200, "ok");
            case R::AlreadySubmitted:
            case R::NotDrawing:
                // A late or repeated upload is dropped; the round counts what came in time.
                return Text(rs, 200, "ignored");
            case R::NotInMatch: return Text(rs, 404, "not in this match");
            case R::WrongKey: return Text(rs, 401, "wrong key");
        }
        Text(rs, 500, "internal");
    });

    server.Get(R"(/pf/ids/.*)", [c](const httplib::Request& rq, httplib::Response& rs) {
        const auto parts = Segments(rq, "/pf/ids/", 2);
        if (!parts) return Text(rs, 400, "bad request");
        const auto account = TicketAccount(*c, rq);
        // Both ids must be the asker's own: nobody links another's accounts.
        if (!account || account->titleId != (*parts)[0] || account->masterId != (*parts)[1])
            return Text(rs, 401, "invalid ticket");
        if (!c->royale.ReportIds((*parts)[0], (*parts)[1])) return Text(rs, 500, "internal");
        Text(rs, 200, "ok");
    });
}

}  // namespace scrivora
