// A word list's meta info for the hub and its status for the local player.
#include "match/wordlist/WordlistHubMessages.h"

namespace scrivora {

// The id is judged before the creator: a blank id gives OwnOnlyLocal even when CreatedById names
// somebody else, and id "5" gives Internal whoever made the list.
WordlistStatus WordlistMetaInfo::Status(std::string_view localPlayerId) const {
    if (Id.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return WordlistStatus::OwnOnlyLocal;
    if (ZoWordlist::IsInternal(Id)) return WordlistStatus::Internal;
    if (CreatedById == localPlayerId) return WordlistStatus::OwnPublished;
    return WordlistStatus::Remote;
}

WordlistMetaInfo WordlistMetaInfo::FromWordlist(const ZoWordlist& list, bool useDateInsteadOfPopularity) {
    WordlistMetaInfo hit;
    hit.Id = list.Id;
    hit.Name = list.Name;
    hit.CreatedById = list.CreatedById;
    hit.CreatedByNick = list.CreatedByNick;
    hit.Lang = list.Lang;
    hit.DateOrPopularity = useDateInsteadOfPopularity ? list.CreatedAt : list.Popularity;
    // Null entries of the file are in AbsentWordCount, not in Words, so they are not part of this
    // count.
    hit.WordCount = static_cast<std::int32_t>(list.Words.size());
    return hit;
}

}  // namespace scrivora
