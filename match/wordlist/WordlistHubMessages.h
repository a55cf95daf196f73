#pragma once
// The messages of the word-list hub besides the list itself (Protocol Buffers; the field
// numbers are the wire form): a search, its hits, the authenticated upload and delete,
// the hub's verdict on an upload, and a player's subscriptions. Beside ZoWordlist in its
// small library, so the client and the local hub of tools/ share one definition.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/wordlist/ZoWordlist.h"

namespace scrivora {

// A search: empty Langs means every language; FromIdx is the first hit wanted.
struct WordlistRequest {
    std::vector<Language> Langs;
    std::int32_t FromIdx = 0;
    // The wire's default: zero is not written, so a reader must take a missing field as 0
    // (a search for any word count). Callers asking for a playable list set 80 themselves.
    std::int32_t MinWords = 0;
    std::string TitlePart;
    std::string AuthorPart;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = WordlistRequest;
        return Fields(Field(1, "Langs", &R::Langs), Field(2, "FromIdx", &R::FromIdx),
                      Field(3, "MinWords", &R::MinWords), Field(4, "TitlePart", &R::TitlePart),
                      Field(5, "AuthorPart", &R::AuthorPart));
    }
};

// One search hit. DateOrPopularity holds ticks in "recent" answers, the use count otherwise.
struct WordlistMetaInfo {
    std::string Id;
    std::string Name;
    std::string CreatedById;
    std::string CreatedByNick;
    Language Lang = Language::English;
    std::int64_t DateOrPopularity = 0;
    std::int32_t WordCount = 0;

    // Like ZoWordlist::Status, without the "#" rule.
    WordlistStatus Status(std::string_view localPlayerId) const;
    static WordlistMetaInfo FromWordlist(const ZoWordlist& list, bool useDateInsteadOfPopularity);

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using M = WordlistMetaInfo;
        return Fields(Field(1, "Id", &M::Id), Field(2, "Name", &M::Name), Field(3, "CreatedById", &M::CreatedById),
                      Field(4, "CreatedByNick", &M::CreatedByNick), Field(5, "Lang", &M::Lang),
                      Field(6, "DateOrPopularity", &M::DateOrPopularity), Field(7, "WordCount", &M::WordCount));
    }
};

struct WordlistMetaInfoContainer {
    std::vector<WordlistMetaInfo> Lists;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Lists", &WordlistMetaInfoContainer::Lists));
    }
};

struct AuthWordlistUpdate {
    std::string Ticket;
    std::shared_ptr<ZoWordlist> List;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Ticket", &AuthWordlistUpdate::Ticket), Field(2, "List", &AuthWordlistUpdate::List));
    }
};

struct AuthWordlistDelete {
    std::string Ticket;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Ticket", &AuthWordlistDelete::Ticket));
    }
};

// The hub's verdict on an upload and the list as it stored it (with its id).
struct FlaggedWordlist {
    ContentFlag Flag = ContentFlag::Ok;
    ContentFlag TitleFlag = ContentFlag::Ok;
    std::vector<std::string> Restricted;
    std::vector<std::string> Blocked;
    std::shared_ptr<ZoWordlist> List;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using F = FlaggedWordlist;
        return Fields(Field(1, "Flag", &F::Flag), Field(2, "TitleFlag", &F::TitleFlag),
                      Field(3, "Restricted", &F::Restricted), Field(4, "Blocked", &F::Blocked),
                      Field(5, "List", &F::List));
    }
};

// Defined for the protocol; the client neither sends nor reads it.
struct ListSubscriptions {
    std::string Id;
    std::vector<std::string> SubscribedLists;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Id", &ListSubscriptions::Id),
                      Field(2, "SubscribedLists", &ListSubscriptions::SubscribedLists));
    }
};

}  // namespace scrivora
