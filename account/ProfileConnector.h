#pragma once
// The client of the makers' profile routes: public and master profiles, friends and
// blocking, private chat, lobby invitations and artbooks. Each operation returns a timed
// step that the caller runs; it makes one request and reports through its callbacks (each
// may be empty). Every path segment is percent-encoded; the session ticket travels where
// the service reads it (some routes carry it in the path) and is never logged. Nothing in
// the game calls this yet. Arguments are taken by value: a step outlives the call. Main
// thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "account/MakersService.h"
#include "account/ProfileMessages.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class PlayfabData;

class ProfileConnector {
public:
    static constexpr std::size_t kMaxChatLength = 200;
    using Done = std::function<void()>;
    template <class T>
    using With = std::function<void(const T&)>;

    ProfileConnector(platform::HttpClient& http, MakersServiceSettings settings,
                     std::function<const PlayfabData*()> own);

    platform::TimedStep Invite(std::string invitee, std::string lobbyCode, Done onOk, Done onFail);
    platform::TimedStep CheckInvite(std::string invitee, With<profile::Invitation> onRetrieved);
    platform::TimedStep GetChatStatus(std::string requesterId, With<profile::ChatStatus> onRetrieved);
    platform::TimedStep PollChatStatus(std::string requesterId, std::string sessionTicket, profile::ChatStatus status);
    platform::TimedStep SendChat(std::string targetUserID, std::string message);
    platform::TimedStep FetchChat(std::string to, With<std::vector<profile::UserChatLine>> onRetrieved);
    platform::TimedStep FetchChatOverview(With<std::map<std::string, std::uint64_t>> onNewMessagesRetrieved);
    platform::TimedStep GetProfile(std::string uid, With<profile::PlayerProfileResponse> onRetrieved, Done onPrivate);
    platform::TimedStep GetMasterProfile(With<profile::PlayerProfileMasterResponse> onRetrieved, Done onFail);
    platform::TimedStep UpdateProfile(profile::UpdatePlayerProfile req, Done onOk, Done onFail);
    platform::TimedStep ModifyRelationship(profile::RelationshipRequest req, Done onOk, Done onFail);
    platform::TimedStep ModifyRelationshipById(std::string targetID,
                                               profile::RelationshipRequest::RelationshipModifier modifier, Done onOk,
                                               Done onFail);
    platform::TimedStep ModifyRelationshipByName(std::string targetName, Done onOk, Done onFail);
    platform::TimedStep GetFriendRequests(With<profile::FriendRequestList> onRetrieved);
    platform::TimedStep LikeArtbook(std::string artbookId, bool like, Done onOk, Done onFail);
    platform::TimedStep UploadSingleArtbookEntry(profile::ArtbookEntry req, With<std::string> onOk, Done onFail);
    platform::TimedStep UploadArtbook(profile::Artbook req, Done onOk, Done onFail);
    platform::TimedStep FetchArtbookById(std::string id, With<profile::Artbook> onRetrieved, Done onFail);
    platform::TimedStep GetHottestArtbooks(std::uint32_t lastMaxHotness,
                                           With<std::vector<profile::Artbook>> onRetrieved, Done onFail);
    platform::TimedStep GetNewestArtbooks(std::int64_t lastDate, With<std::vector<profile::Artbook>> onRetrieved,
                                          Done onFail);
    platform::TimedStep GetFilteredArtbooks(profile::ArtbookRequest req,
                                            With<std::vector<profile::Artbook>> onRetrieved, Done onFail);
    platform::TimedStep GetOwnerArtbooks(std::string ownerId, With<std::vector<profile::Artbook>> onRetrieved,
                                         Done onFail);
    platform::TimedStep DeleteArtbookById(std::string id, Done onOk, Done onFail);

    // Partner's title id to the highest chat line index received; only grows.
    const std::map<std::string, std::uint64_t>& LastPlayerMessageIndices() const { return lastIndices_; }

    // The message as sent: trimmed, then cut to 200 characters (UTF-8 aware).
    static std::string ChatText(const std::string& message);

private:
    struct Own {
        std::string id, ticket, nick;
    };
    Own Me() const;
    // `route` is the fixed part ("/chat/status"); every part after it is one encoded segment.
    std::string Url(const char* route, std::initializer_list<std::string> parts = {}) const;
    platform::TimedStep Artbooks(platform::HttpRequest request, const char* failure,
                                 With<std::vector<profile::Artbook>> onRetrieved, Done onFail);

    platform::HttpClient& http_;
    MakersServiceSettings settings_;
    RequiredHook<const PlayfabData*()> own_{"ProfileConnector", "own"};
    std::map<std::string, std::uint64_t> lastIndices_;
};

}  // namespace scrivora
