// Tests lobby expiry, recreation under a known code and who may update a record.
#include <gtest/gtest.h>

#include "tools/services/LobbyStore.h"

namespace scrivora {
namespace {

UpsertLobbyRequest Record(bool isPublic = true) {
    UpsertLobbyRequest r;
    r.RelayHostIP = "127.0.0.1";
    r.SkiffMatchId = 9;
    r.Region = ServerRegion::NA;
    r.IsPublic = isPublic;
    return r;
}

TEST(LobbyStore, ALobbyWithoutAPostFor30SecondsExpires) {
    std::int64_t now = 1'800'000'000'000;
    LobbyStore store(":memory:", [&] { return now; });
    TrackedLobby first, second;
    ASSERT_EQ(store.PostLobby("u1", Record(), HostLanguages::Language::en, first), LobbyStore::PostResult::Created);
    now += 20'000;
    ASSERT_EQ(store.PostLobby("u2", Record(false), HostLanguages::Language::en, second),
              LobbyStore::PostResult::Created);
    EXPECT_NE(first.RoomCode, second.RoomCode);
    EXPECT_EQ(store.ListPublic({}, {}).size(), 1u) << "private lobbies are not listed";
    EXPECT_TRUE(store.ByRoomCode(second.RoomCode)) << "but found by code";
    now += 10'001;
    EXPECT_FALSE(store.ByRoomCode(first.RoomCode));
    EXPECT_TRUE(store.ByRoomCode(second.RoomCode));
}

// The host's heartbeat after its lobby expired (or the service restarted) makes the lobby
// again under the code the host's friends hold; a code this service never hands out is
// still unknown.
TEST(LobbyStore, APostOfAForgottenRoomCodeCreatesTheLobbyAgainUnderThatCode) {
    std::int64_t now = 1'800'000'000'000;
    LobbyStore store(
        ":memory:", [&] { return now; }, 15'000);
    TrackedLobby lobby;
    ASSERT_EQ(store.PostLobby("host", Record(), HostLanguages::Language::en, lobby), LobbyStore::PostResult::Created);
    const std::string code = lobby.RoomCode;
    now += 15'001;
    ASSERT_FALSE(store.ByRoomCode(code)) << "the expiry is the store's setting";
    auto beat = Record();
    beat.RoomCode = code;
    beat.MatchHasStarted = true;
    TrackedLobby again;
    ASSERT_EQ(store.PostLobby("host", beat, HostLanguages::Language::en, again), LobbyStore::PostResult::Created);
    EXPECT_EQ(again.RoomCode, code);
    const auto found = store.ByRoomCode(code);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->RelayHostIP, "127.0.0.1");
    EXPECT_TRUE(found->MatchHasStarted);
    EXPECT_EQ(store.PostLobby("host", beat, HostLanguages::Language::en, again), LobbyStore::PostResult::Updated);
    for (const char* odd : {"abcd", "AB1D", "ABCDE", "AB D"}) {
        beat.RoomCode = odd;
        EXPECT_EQ(store.PostLobby("host", beat, HostLanguages::Language::en, again),
                  LobbyStore::PostResult::NoSuchLobby)
            << odd;
    }
}

TEST(LobbyStore, UpdatesNameTheRelayAndComeFromTheOwnerOrTheConfirmedHost) {
    LobbyStore store(":memory:");
    TrackedLobby lobby;
    ASSERT_EQ(store.PostLobby("host", Record(), HostLanguages::Language::ja, lobby), LobbyStore::PostResult::Created);
    auto update = Record();
    update.RoomCode = lobby.RoomCode;
    update.RelayHostIP = "127.0.0.2";
    EXPECT_EQ(store.PostLobby("host", update, HostLanguages::Language::en, lobby), LobbyStore::PostResult::WrongRelay);
    update.RelayHostIP = "127.0.0.1";
    update.LobbyTopic = "new";
    EXPECT_EQ(store.PostLobby("next-host", update, HostLanguages::Language::en, lobby),
              LobbyStore::PostResult::NotOwner);
    EXPECT_EQ(store.DeleteLobby("next-host", lobby.RoomCode), LobbyStore::DeleteResult::NotOwner);
    EXPECT_NE(store.ByRoomCode(lobby.RoomCode)->LobbyTopic, "new") << "a refused post changes nothing";

    // After a host change the relay names the new host; the record passes to it.
    std::string askedRelay;
    store.SetHostConfirmation([&](const std::string& relayIp, std::int32_t matchId, const std::string& titleId) {
        askedRelay = relayIp + "/" + std::to_string(matchId);
        return titleId == "next-host";
    });
    EXPECT_EQ(store.PostLobby("stranger", update, HostLanguages::Language::en, lobby),
              LobbyStore::PostResult::NotOwner);
    ASSERT_EQ(store.PostLobby("next-host", update, HostLanguages::Language::en, lobby),
              LobbyStore::PostResult::Updated);
    EXPECT_EQ(askedRelay, "127.0.0.1/" + std::to_string(Record().SkiffMatchId));
    EXPECT_EQ(lobby.HostLanguageAtStart, HostLanguages::Language::ja) << "the language at the start stays";
    EXPECT_EQ(store.ListPublic({HostLanguages::Language::ja}, {ServerRegion::NA}).size(), 1u);
    EXPECT_TRUE(store.ListPublic({HostLanguages::Language::en}, {}).empty());
    EXPECT_TRUE(store.ListPublic({}, {ServerRegion::EMEA}).empty());
    EXPECT_EQ(store.DeleteLobby("host", lobby.RoomCode), LobbyStore::DeleteResult::NotOwner);
    EXPECT_EQ(store.DeleteLobby("next-host", lobby.RoomCode), LobbyStore::DeleteResult::Deleted);
    EXPECT_EQ(store.DeleteLobby("next-host", lobby.RoomCode), LobbyStore::DeleteResult::NoSuchLobby);
}

}  // namespace
}  // namespace scrivora
