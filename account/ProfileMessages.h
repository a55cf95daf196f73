/*
 * Declares the records exchanged with the profile service, each with a constexpr ProtoFields()
 * table that ties field numbers to members. ProfileConnector encodes the request records and
 * decodes answers into the others, while the codec works from the tables. In protobuf the number
 * identifies a field, so a number in use must not be changed or given to another member. Member
 * order is a separate matter: several requests are filled by position, and moving a string member
 * there would still compile but send values under the wrong fields.
 */
#pragma once
// The messages of the makers' profile service (profiles, friends, chat, invitations,
// artbooks). Times travel as signed 64-bit ticks (100 ns since 0001-01-01, UTC). An artbook
// entry's drawing elements are kept as their encoded bytes (the drawing layer's line
// records), which is the same wire form as the nested messages.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/party/MatchEnums.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora::profile {

// The numbers go out in the path of PollChatStatus, while GetChatStatus matches the words in its
// own code. Renumbering changes what is sent; renaming an enumerator does not change which words
// are accepted.
enum class ChatStatus : std::int32_t { Offline = 0, DoNotDisturb = 1, Online = 2 };
// Zero is Private, so a visibility that nobody set falls on the most closed setting.
enum class ProfileVisibility : std::int32_t { Private = 0, ForFriends = 1, Public = 2 };

using platform::proto::Field;
using platform::proto::Fields;

// Used in both directions: UploadArtbook sends it and the artbook queries return it. The connector
// does not fill in the owner or ticket, so an uploader sets them before the call.
struct Artbook {
    std::string Id;
    std::int64_t Created = 0;
    std::int64_t LastUpdate = 0;
    std::string OwnerId;
    std::string PlayfabTicket;
    std::string OwnerNick;
    std::uint32_t Hotness = 0;
    std::string BookName;
    std::int32_t CoverIdx = 0;
    platform::Bytes CoverOverlayPNG;
    // Empty overlay bytes cannot tell "remove it" from "none supplied", so removal has its own
    // flag.
    bool RemoveCoverOverlayPNG = false;
    std::vector<std::string> ContainedImages;
    // A new member needs an entry here as well, under an unused number such as 13; without one the
    // table does not know it.
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Id", &Artbook::Id), Field(2, "Created", &Artbook::Created),
                      Field(3, "LastUpdate", &Artbook::LastUpdate), Field(4, "OwnerId", &Artbook::OwnerId),
                      Field(5, "PlayfabTicket", &Artbook::PlayfabTicket), Field(6, "OwnerNick", &Artbook::OwnerNick),
                      Field(7, "Hotness", &Artbook::Hotness), Field(8, "BookName", &Artbook::BookName),
                      Field(9, "CoverIdx", &Artbook::CoverIdx), Field(10, "CoverOverlayPNG", &Artbook::CoverOverlayPNG),
                      Field(11, "RemoveCoverOverlayPNG", &Artbook::RemoveCoverOverlayPNG),
                      Field(12, "ContainedImages", &Artbook::ContainedImages));
    }
};

struct ArtbookEntry {
    std::string Id;
    std::string OwnerId;
    std::string PlayfabTicket;
    // Each element must already be one complete encoded record; nothing at this level checks the
    // bytes.
    std::vector<platform::Bytes> Drawing;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Id", &ArtbookEntry::Id), Field(2, "OwnerId", &ArtbookEntry::OwnerId),
                      Field(3, "PlayfabTicket", &ArtbookEntry::PlayfabTicket),
                      Field(4, "Drawing", &ArtbookEntry::Drawing));
    }
};

// Carries neither id nor ticket, and GetFilteredArtbooks adds none, so the query goes out without
// an identity.
struct ArtbookRequest {
    std::int32_t MinLikes = 0;
    std::string TitlePart;
    std::string AuthorPart;
    std::int32_t LastMinLikes = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "MinLikes", &ArtbookRequest::MinLikes),
                      Field(2, "TitlePart", &ArtbookRequest::TitlePart),
                      Field(3, "AuthorPart", &ArtbookRequest::AuthorPart),
                      Field(4, "LastMinLikes", &ArtbookRequest::LastMinLikes));
    }
};

// A protobuf body is a message and cannot be a bare list, so the list needs this wrapper. All four
// list queries decode into it.
struct ArtbooksContainer {
    std::vector<Artbook> Artbooks;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Artbooks", &ArtbooksContainer::Artbooks)); }
};

// Serves as request and as answer in FetchChatOverview. In the answer only LatestChats is read;
// the id and ticket are ignored.
struct ChatUpdateRequest {
    std::string FromTitleId;
    std::string PlayfabSessionTicket;
    // Keyed by the chat partner's title id. In the request the value is the highest line index
    // received, for example {"A": 7, "B": 3}; a partner without received lines has no entry.
    std::map<std::string, std::uint64_t> LatestChats;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "FromTitleId", &ChatUpdateRequest::FromTitleId),
                      Field(2, "PlayfabSessionTicket", &ChatUpdateRequest::PlayfabSessionTicket),
                      Field(3, "LatestChats", &ChatUpdateRequest::LatestChats));
    }
};

struct UserChatLine {
    // FetchChat keeps the highest value per partner and asks from there next time. Zero is also
    // what it sends when it knows no line yet.
    std::uint64_t Index = 0;
    std::int64_t Timestamp = 0;
    std::string Message;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Index", &UserChatLine::Index), Field(2, "Timestamp", &UserChatLine::Timestamp),
                      Field(3, "Message", &UserChatLine::Message));
    }
};

// Does not name the partner, so FetchChat files the indices under the id it asked for.
struct ChatUpdateResponse {
    std::vector<UserChatLine> ChatLines;
    static constexpr auto ProtoFields() { return Fields(Field(1, "ChatLines", &ChatUpdateResponse::ChatLines)); }
};

// SendChat fills this by position, and all four members are strings: a changed order would compile
// and mix up sender, ticket, target and text.
struct UserChatRequest {
    std::string FromTitleId;
    std::string PlayfabSessionTicket;
    std::string ToTitleId;
    std::string Message;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "FromTitleId", &UserChatRequest::FromTitleId),
                      Field(2, "PlayfabSessionTicket", &UserChatRequest::PlayfabSessionTicket),
                      Field(3, "ToTitleId", &UserChatRequest::ToTitleId),
                      Field(4, "Message", &UserChatRequest::Message));
    }
};

// Only the answer of CheckInvite uses this record; Invite puts the code and the nick in its path
// instead.
struct Invitation {
    std::string LobbyCode;
    std::string InviterNick;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "LobbyCode", &Invitation::LobbyCode), Field(2, "InviterNick", &Invitation::InviterNick));
    }
};

// Declared ahead because the base names its subtype in ProtoSubtypes, while the subtype can only
// be defined once the base is complete.
struct PlayerProfileMasterResponse;

struct PlayerProfileResponse {
    // Makes the type polymorphic. GetMasterProfile depends on that twice: for the dynamic_cast,
    // and for destroying a master profile through a pointer to the base.
    virtual ~PlayerProfileResponse() = default;
    std::string PlayerTitleId;
    std::string PlayerName;
    std::int64_t JoinDate = 0;
    std::int64_t LastSeen = 0;
    std::vector<BadgeType> DisplayedBadges;
    std::string PlayerSummary;
    platform::Bytes FavImage;
    using ProtoSubtypes = platform::proto::SubtypeList<PlayerProfileResponse,
                                                       platform::proto::Subtype<1000, PlayerProfileMasterResponse>>;
    // Numbers 1 to 7 belong to the base, and 1000 is taken by the subtype above, so a new base
    // field must avoid both.
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "PlayerTitleId", &PlayerProfileResponse::PlayerTitleId),
                      Field(2, "PlayerName", &PlayerProfileResponse::PlayerName),
                      Field(3, "JoinDate", &PlayerProfileResponse::JoinDate),
                      Field(4, "LastSeen", &PlayerProfileResponse::LastSeen),
                      Field(5, "DisplayedBadges", &PlayerProfileResponse::DisplayedBadges),
                      Field(6, "PlayerSummary", &PlayerProfileResponse::PlayerSummary),
                      Field(7, "FavImage", &PlayerProfileResponse::FavImage));
    }
};

// The fuller form of a profile, and the only one GetMasterProfile accepts; a plain profile in the
// answer counts as a failure there.
struct PlayerProfileMasterResponse : PlayerProfileResponse {
    using ProtoBase = PlayerProfileResponse;
    ProfileVisibility Visibility = ProfileVisibility::Private;
    std::vector<std::string> Friends;
    std::vector<std::string> Blocked;
    std::vector<std::string> FavArtbooks;
    // Numbering restarts at 1 although the base uses 1 to 4 too: these fields belong to the
    // subtype's own table, registered under 1000, and must not be merged into the base's.
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Visibility", &PlayerProfileMasterResponse::Visibility),
                      Field(2, "Friends", &PlayerProfileMasterResponse::Friends),
                      Field(3, "Blocked", &PlayerProfileMasterResponse::Blocked),
                      Field(4, "FavArtbooks", &PlayerProfileMasterResponse::FavArtbooks));
    }
};

// UpdateProfile overwrites the id and ticket; the rest is sent as the caller filled it.
struct UpdatePlayerProfile {
    std::string PlayerTitleId;
    std::string SessionTicket;
    std::string Nick;
    // There is no value for "unchanged": a caller who edits only the summary must still set the
    // current visibility, or Private is sent.
    ProfileVisibility Visibility = ProfileVisibility::Private;
    std::vector<BadgeType> DisplayedBadges;
    std::string PlayerSummary;
    platform::Bytes FavImage;
    // Separates clearing the picture from supplying none, which empty FavImage bytes alone could
    // not do.
    bool ClearFavImage = false;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "PlayerTitleId", &UpdatePlayerProfile::PlayerTitleId),
                      Field(2, "SessionTicket", &UpdatePlayerProfile::SessionTicket),
                      Field(3, "Nick", &UpdatePlayerProfile::Nick),
                      Field(4, "Visibility", &UpdatePlayerProfile::Visibility),
                      Field(5, "DisplayedBadges", &UpdatePlayerProfile::DisplayedBadges),
                      Field(6, "PlayerSummary", &UpdatePlayerProfile::PlayerSummary),
                      Field(7, "FavImage", &UpdatePlayerProfile::FavImage),
                      Field(8, "ClearFavImage", &UpdatePlayerProfile::ClearFavImage));
    }
};

struct RelationshipRequest {
    // Zero is FriendRequest and also the default of Type, so a request whose kind was never set
    // asks for friendship. As a scoped enum its FriendRequest does not clash with the struct of
    // that name.
    enum class RelationshipModifier : std::int32_t { FriendRequest = 0, Unfriend = 1, Block = 2, Unblock = 3 };
    std::string PlayerTitleId;
    std::string SessionTicket;
    std::string FromName;
    // The connector's helpers fill either this or TargetName and leave the other empty.
    std::string TargetID;
    std::string TargetName;
    RelationshipModifier Type = RelationshipModifier::FriendRequest;
    static constexpr auto ProtoFields() {
        return Fields(
            Field(1, "PlayerTitleId", &RelationshipRequest::PlayerTitleId),
            Field(2, "SessionTicket", &RelationshipRequest::SessionTicket),
            Field(3, "FromName", &RelationshipRequest::FromName), Field(4, "TargetID", &RelationshipRequest::TargetID),
            Field(5, "TargetName", &RelationshipRequest::TargetName), Field(6, "Type", &RelationshipRequest::Type));
    }
};

struct LikeArtbook {
    std::string PlayerTitleId;
    std::string SessionTicket;
    std::string ArtbookID;
    // Stated as a removal, so the default of false means a like.
    bool RemoveLike = false;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "PlayerTitleId", &LikeArtbook::PlayerTitleId),
                      Field(2, "SessionTicket", &LikeArtbook::SessionTicket),
                      Field(3, "ArtbookID", &LikeArtbook::ArtbookID), Field(4, "RemoveLike", &LikeArtbook::RemoveLike));
    }
};

struct FriendRequest {
    std::string FromId;
    std::string FromName;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "FromId", &FriendRequest::FromId), Field(2, "FromName", &FriendRequest::FromName));
    }
};

// Wraps the repeated entries so they can form a message body of their own, as ArtbooksContainer
// does for artbooks.
struct FriendRequestList {
    std::vector<FriendRequest> FriendRequests;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "FriendRequests", &FriendRequestList::FriendRequests));
    }
};

}  // namespace scrivora::profile
