// The word-list hub, standing in for the makers' one:
//
// | route | answer |
// |---|---|
// | GET /checkupdate/{id}/{ticks} | ZoWordlist when the hub's copy was updated after `ticks`; 204 when not; 404 "ack"
// when the list is gone |
// | GET /own/{titleId} | WordlistMetaInfoContainer of the player's published and subscribed lists (popularity) |
// | GET /list/{id}/{1 or 0} | ZoWordlist ("1" counts a use); 404 "ack" when gone |
// | POST /filtered, /recent | a WordlistRequest: WordlistMetaInfoContainer of at most 50 published lists from
// FromIdx on, most popular first (popularity) or last updated first (creation ticks) |
// | POST /temp | a ZoWordlist: a temporary copy for one match; its id as plain text; 413 past 512 KiB, 429 "too
// many" past 20 uploads or 4 MiB of one account within an hour |
// | GET /sub/{titleId}/{id}, GET /usub/{titleId}/{id} | subscribes or unsubscribes; 404 for an unknown list |
// | DELETE /delete/{id}/{titleId} | an AuthWordlistDelete: the author's list is gone from then on; 403 for another's |
// | POST /create, POST /update | an AuthWordlistUpdate: FlaggedWordlist with the list as stored (author id and
// nickname those of the ticket's account); 400 "validation"
// (under 80 words, title under 4 or description under 5 characters), 400 "too many" (the author's limit), 401, 404
// "ack" (update of a list that is gone) |
//
// Who asks is proved by a backend session ticket: "/own", "/sub", "/usub", "/delete" and
// "/temp" want the header "SessionTicket" of the player named (or of any player for
// "/temp"), the uploads the ticket inside the message: else 401. Ids in paths must be
// codes of letters and digits (else 404). The moderation verdict here stands for the
// makers' moderation: two small tables of restricted and blocked words.
#include <httplib.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <memory>
#include <span>

#include "account/MakersService.h"
#include "core/text/TalvenStringExt.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/text/CaseMapping.h"
#include "tools/services/BackendStore.h"
#include "tools/services/RouteReplies.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/WordlistHubStore.h"

namespace scrivora {
namespace {

constexpr int kMaxHits = 50;            // a page of a search
constexpr int kMaxListsPerAuthor = 20;  // published lists one player may hold
constexpr std::size_t kMinTitle = 4;    // characters, without surrounding blanks
constexpr std::size_t kMinDescription = 5;
constexpr std::size_t kMaxWords = 10000;  // far above any list a player writes
// One temporary upload: a full list of long words fits; the per-account quota is the store's.
constexpr std::size_t kMaxTemporaryBytes = 512u * 1024u;

// The moderation stand-in's tables (lower case): a text holding one of these is judged so.
constexpr std::array<std::string_view, 4> kRestrictedWords{"beer", "wine", "cigarette", "gun"};
constexpr std::array<std::string_view, 2> kBlockedWords{"blockedword", "forbiddenword"};

using routes::Proto;
using routes::Read;
using routes::Text;

bool IsCode(const std::string& id) {
    return !id.empty() && id.size() <= WordlistHubStore::kCodeLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The account of the session ticket, when it is live and not banned.
std::optional<BackendAccount> Caller(const RouteContext& c, const std::string& ticket) {
    if (ticket.empty()) return std::nullopt;
    auto account = c.backend.ByTicket(ticket);
    if (!account || account->banned) return std::nullopt;
    return account;
}

std::optional<BackendAccount> HeaderCaller(const RouteContext& c, const httplib::Request& request) {
    return Caller(c, request.has_header("SessionTicket") ? request.get_header_value("SessionTicket") : std::string());
}

ContentFlag Judge(const std::vector<std::string>& texts, std::vector<std::string>* restricted,
                  std::vector<std::string>* blocked) {
    ContentFlag verdict = ContentFlag::Ok;
    for (const std::string& text : texts) {
        const std::string lower = platform::ToLower(text, "en");
        for (const std::string_view word : kBlockedWords) {
            if (lower.find(word) == std::string::npos) continue;
            verdict = ContentFlag::Blocked;
            if (blocked) blocked->push_back(text);
        }
        for (const std::string_view word : kRestrictedWords) {
            if (lower.find(word) == std::string::npos) continue;
            if (verdict == ContentFlag::Ok) verdict = ContentFlag::Restricted;
            if (restricted) restricted->push_back(text);
        }
    }
    return verdict;
}

WordlistMetaInfoContainer Hits(const std::vector<ZoWordlist>& lists, bool useDate) {
    WordlistMetaInfoContainer container;
    for (const ZoWordlist& list : lists) container.Lists.push_back(WordlistMetaInfo::FromWordlist(list, useDate));
    return container;
}

void Upload(RouteContext& c, WordlistHubStore& store, const httplib::Request& rq, httplib::Response& rs, bool create) {
    AuthWordlistUpdate update;
    if (!Read(rq, update) || !update.List) return Text(rs, 400, "bad request");
    const auto account = Caller(c, update.Ticket);
    if (!account) return Text(rs, 401, "invalid ticket");
    ZoWordlist& list = *update.List;
    if (list.Words.size() < ZoWordlist::MIN_WORDSET_WORDS || list.Words.size() > kMaxWords ||
        Characters(Trimmed(list.Name)) < kMinTitle || Characters(Trimmed(list.Description)) < kMinDescription)
        return Text(rs, 400, "validation");
    std::optional<HubListRow> existing;
    if (!create) {
        if (!IsCode(list.Id)) return Text(rs, 404, "ack");
        existing = store.Find(list.Id);
        if (!existing || existing->deleted || existing->temporary) return Text(rs, 404, "ack");
        if (existing->list.CreatedById != account->titleId) return Text(rs, 401, "not the author");
    } else if (store.CountByAuthor(account->titleId) >= kMaxListsPerAuthor) {
        return Text(rs, 400, "too many");
    }
    FlaggedWordlist verdict;
    verdict.Flag = Judge(list.Words, &verdict.Restricted, &verdict.Blocked);
    verdict.TitleFlag = Judge({list.Name, list.Description}, nullptr, nullptr);
    // The author is the ticket's account, by id and by nickname, whatever the upload says.
    list.CreatedById = account->titleId;
    list.CreatedByNick = account->displayName;
    list.Flag = verdict.Flag;
    list.UpdatedAt = Ticks::LocalNow();
    if (verdict.Flag == ContentFlag::Blocked || verdict.TitleFlag == ContentFlag::Blocked) {
        // Not stored: the author keeps the list on the device, marked blocked.
        if (create) list.Id.clear();
        verdict.Flag = ContentFlag::Blocked;
        list.Flag = ContentFlag::Blocked;
        verdict.List = update.List;
        return Proto(rs, verdict);
    }
    if (create) {
        list.Popularity = 0;
        if (!store.Insert(list, false)) return Text(rs, 500, "internal");
    } else {
        list.Popularity = existing->list.Popularity;
        if (!store.Replace(list)) return Text(rs, 404, "ack");
    }
    verdict.List = update.List;
    Proto(rs, verdict);
}

}  // namespace

void RegisterWordlistHubRoutes(httplib::Server& server, RouteContext& context) {
    auto store = std::make_shared<WordlistHubStore>(context.config.databasePath);
    RouteContext* c = &context;

    server.Get(R"(/checkupdate/([^/]+)/(-?\d{1,19}))", [store](const httplib::Request& rq, httplib::Response& rs) {
        const std::string id = rq.matches[1];
        std::int64_t since = 0;
        try {
            since = std::stoll(rq.matches[2]);
        } catch (const std::exception&) {
            return Text(rs, 400, "bad ticks");
        }
        const auto row = IsCode(id) ? store->Find(id) : std::nullopt;
        if (!row || row->deleted) return Text(rs, 404, "ack");
        if (row->list.UpdatedAt <= since) {
            rs.status = 204;
            return;
        }
        Proto(rs, row->list);
    });
    server.Get(R"(/own/([^/]+))", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto account = HeaderCaller(*c, rq);
        if (!account || account->titleId != rq.matches[1]) return Text(rs, 401, "invalid ticket");
        Proto(rs, Hits(store->OwnAndSubscribed(account->titleId), false));
    });
    server.Get(R"(/list/([^/]+)/([01]))", [store](const httplib::Request& rq, httplib::Response& rs) {
        const std::string id = rq.matches[1];
        const auto row = IsCode(id) ? store->Find(id) : std::nullopt;
        if (!row || row->deleted) return Text(rs, 404, "ack");
        ZoWordlist list = row->list;
        if (rq.matches[2] == "1" && store->CountUse(id)) ++list.Popularity;
        Proto(rs, list);
    });
    for (const bool recent : {false, true}) {
        server.Post(recent ? "/recent" : "/filtered",
                    [store, recent](const httplib::Request& rq, httplib::Response& rs) {
                        WordlistRequest request;
                        if (!Read(rq, request)) return Text(rs, 400, "bad request");
                        Proto(rs, Hits(store->Search(request, recent, kMaxHits), recent));
                    });
    }
    server.Post("/temp", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto account = HeaderCaller(*c, rq);
        if (!account) return Text(rs, 401, "invalid ticket");
        if (rq.body.size() > kMaxTemporaryBytes) return Text(rs, 413, "too large");
        ZoWordlist list;
        if (!Read(rq, list) || list.Words.empty() || list.Words.size() > kMaxWords) return Text(rs, 400, "bad list");
        list.Popularity = 0;
        switch (store->InsertTemporary(list, account->titleId, rq.body.size(), c->backend.Now(), {})) {
            case WordlistHubStore::TemporaryResult::Stored: return Text(rs, 200, list.Id);
            case WordlistHubStore::TemporaryResult::OverQuota: return Text(rs, 429, "too many");
            case WordlistHubStore::TemporaryResult::Failed: break;
        }
        Text(rs, 500, "internal");
    });
    for (const bool subscribe : {true, false}) {
        server.Get(subscribe ? R"(/sub/([^/]+)/([^/]+))" : R"(/usub/([^/]+)/([^/]+))",
                   [store, c, subscribe](const httplib::Request& rq, httplib::Response& rs) {
                       const auto account = HeaderCaller(*c, rq);
                       if (!account || account->titleId != rq.matches[1]) return Text(rs, 401, "invalid ticket");
                       const std::string id = rq.matches[2];
                       const auto row = IsCode(id) ? store->Find(id) : std::nullopt;
                       if (!row || row->deleted || row->temporary) return Text(rs, 404, "ack");
                       const bool done = subscribe ? store->Subscribe(account->titleId, id)
                                                   : store->Unsubscribe(account->titleId, id);
                       Text(rs, done ? 200 : 500, done ? "ok" : "internal");
                   });
    }
    server.Delete(R"(/delete/([^/]+)/([^/]+))", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        AuthWordlistDelete message;
        if (!Read(rq, message)) return Text(rs, 400, "bad request");
        const auto account = Caller(*c, message.Ticket);
        const auto header = HeaderCaller(*c, rq);
        if (!account || account->titleId != rq.matches[2] || (header && header->titleId != account->titleId))
            return Text(rs, 401, "invalid ticket");
        const std::string id = rq.matches[1];
        const auto row = IsCode(id) ? store->Find(id) : std::nullopt;
        if (!row || row->deleted || row->temporary) return Text(rs, 404, "ack");
        if (row->list.CreatedById != account->titleId) return Text(rs, 403, "not the author");
        Text(rs, store->MarkDeleted(id) ? 200 : 500, "ok");
    });
    server.Post("/create",
                [store, c](const httplib::Request& rq, httplib::Response& rs) { Upload(*c, *store, rq, rs, true); });
    server.Post("/update",
                [store, c](const httplib::Request& rq, httplib::Response& rs) { Upload(*c, *store, rq, rs, false); });
}

}  // namespace scrivora
