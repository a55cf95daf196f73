// The makers' service stand-in over real HTTP on 127.0.0.1: badges are registered only for
// the caller's own session and only while a configured reward gives them; the contact-mail
// reset; referrals with their error words; a profile written and read back.
#include <gtest/gtest.h>

#include "account/MakersService.h"
#include "account/ProfileMessages.h"
#include "platform/codec/ProtoCodec.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using platform::HttpRequest;

// No stepped runtime is needed here: Send returns the response directly, so each request is
// complete before the next line runs.
class MakersLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    using Player = testing::SignedUpPlayer;
    Player ann, bob;

    // The grant times are in milliseconds since the Unix epoch and are taken from the real clock:
    // one reward runs for another hour (3,600,000 ms), the other ended a millisecond ago. The
    // config must be complete before StartServices. The quest file is the game's own, so the
    // spring festival badge below depends on that data.
    void SetUp() override {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        config.badgeGrantsUntilMs = {{static_cast<std::int32_t>(BadgeType::Launch_Party), now + 3'600'000},
                                     {static_cast<std::int32_t>(BadgeType::Launch_Competition), now - 1}};
        config.questFile = SCRIVORA_SOURCE_DIR "/assets/quests/quests.json";
        StartServices();
        ann = SignUp("ann@example.org", "Ann");
        bob = SignUp("bob@example.org", "Bob");
    }
    // The session's owner and the player in the path are separate parameters, so a test can ask
    // for a badge for Ann with Bob's session. The form is empty; the identity travels in the two
    // headers.
    platform::HttpResponse RegisterBadge(const Player& as, const std::string& player, int type) {
        auto request = HttpRequest::PostForm(Url("/badges/" + PathSegment(player) + "/" + std::to_string(type)), {});
        request.WithHeader("PF_UID", as.account.titleId).WithHeader("PF_ST", as.ticket);
        return Send(request);
    }
    // The string is built from an iterator range because encoded messages may contain zero bytes,
    // which would cut off a C string.
    template <class T>
    platform::HttpResponse Post(const std::string& path, const T& message) {
        const auto bytes = platform::proto::Encode(message);
        return Send(HttpRequest::Post(Url(path), std::string(bytes.begin(), bytes.end()), "application/octet-stream"));
    }
    // A message that cannot be decoded records a failure but does not stop the test; the caller
    // then gets whatever was filled in up to that point.
    template <class T>
    static T Decode(const std::string& body) {
        T out;
        EXPECT_TRUE(platform::proto::DecodeInto(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), out));
        return out;
    }
};

TEST_F(MakersLoopbackTest, BadgesAreGrantedOnlyToTheirOwnSessionWhileARewardGivesThem) {
    const std::string id = ann.account.titleId;
    // A player without badges is answered with 404, not with an empty list.
    EXPECT_EQ(Send(HttpRequest::Get(Url("/badges/" + id))).statusCode, 404);
    EXPECT_EQ(RegisterBadge(bob, id, 106).statusCode, 401);  // another player's session
    Player forged = ann;
    forged.ticket = "forged";
    EXPECT_EQ(RegisterBadge(forged, id, 106).statusCode, 401);
    EXPECT_EQ(RegisterBadge(ann, id, 105).statusCode, 400);  // no reward gives it
    EXPECT_EQ(RegisterBadge(ann, id, 999).statusCode, 400);
    // A configured reward whose time is over gets 204, unlike the 400 for a badge that nothing
    // gives. It adds no badge, as the count at the end shows.
    EXPECT_EQ(RegisterBadge(ann, id, 107).statusCode, 204);  // its time is over
    EXPECT_EQ(RegisterBadge(ann, id, 106).statusCode, 200);
    EXPECT_EQ(RegisterBadge(ann, id, 106).statusCode, 200);  // once
    // A badge the quest data names as a reward, whenever the client reports it.
    EXPECT_EQ(RegisterBadge(ann, id, static_cast<int>(BadgeType::Event_2026_SpringFestival)).statusCode, 200);
    const auto read = Send(HttpRequest::Get(Url("/badges/" + id)));
    ASSERT_EQ(read.statusCode, 200);
    const auto badges = DecodeBadges(read.body);
    ASSERT_TRUE(badges);
    // Four requests were accepted with a 2xx code, but only two badges remain: the expired one was
    // not stored, and the repeated 106 is there once.
    ASSERT_EQ(badges->size(), 2u);
    EXPECT_EQ((*badges)[0].Type, BadgeType::Launch_Party);
    EXPECT_EQ((*badges)[1].Type, BadgeType::Event_2026_SpringFestival);
}

TEST_F(MakersLoopbackTest, ContactMailReferralsAndProfile) {
    auto mail = HttpRequest::PostForm(Url("/api/mail"), {});
    EXPECT_EQ(Send(mail.WithHeader("PF_ST", "nope")).statusCode, 401);
    // WithHeader changes the request itself, so a fresh one is built for the good ticket and does
    // not carry the refused header along.
    auto good = HttpRequest::PostForm(Url("/api/mail"), {});
    EXPECT_EQ(Send(good.WithHeader("PF_ST", ann.ticket)).statusCode, 200);
    // Looks into the services' own store, since the answer says only that the reset worked. The
    // address is the one Ann signed up with.
    EXPECT_EQ(services->Backend().ByMaster(ann.account.masterId)->contactEmail, "ann@example.org");

    // Joins status and error word for the comparisons. The body of a success is an encoded message
    // and is dropped, which leaves the trailing space in "200 ".
    const auto word = [&](const ReferralRequest& r) {
        const auto answer = Post("/ref", r);
        return std::to_string(answer.statusCode) + " " + (answer.statusCode == 200 ? "" : answer.body);
    };
    EXPECT_EQ(word({ann.account.titleId, "forged", "Bob"}), "401 unauthorized");
    EXPECT_EQ(word({ann.account.titleId, ann.ticket, ""}), "400 ref_empty");
    EXPECT_EQ(word({ann.account.titleId, ann.ticket, "Nobody"}), "400 name_unresolved");
    EXPECT_EQ(word({ann.account.titleId, ann.ticket, "Bob"}), "200 ");
    // The same name again is refused as well: a player can be referred once, and Bob's count of 1
    // below confirms that the repeat was not added.
    EXPECT_EQ(word({ann.account.titleId, ann.ticket, "Bob"}), "400 already_ref");
    // Two bytes that do not form a valid message, so the request fails at decoding, before any of
    // its fields can be looked at.
    EXPECT_EQ(Send(HttpRequest::Post(Url("/ref"), "\xff\xff", "application/octet-stream")).body, "bad_request");
    const auto record = Decode<ReferralResponse>(Send(HttpRequest::Get(Url("/ref/" + ann.account.titleId))).body);
    EXPECT_EQ(record.ReferredBy, "Bob");
    EXPECT_GT(record.CreationDate, Ticks::kUnixEpoch);
    EXPECT_EQ(Decode<ReferralResponse>(Send(HttpRequest::Get(Url("/ref/" + bob.account.titleId))).body).ReferredCount,
              1);

    profile::UpdatePlayerProfile update;
    update.PlayerTitleId = ann.account.titleId;
    update.SessionTicket = ann.ticket;
    update.PlayerSummary = "draws cats";
    update.Visibility = profile::ProfileVisibility::Public;
    update.DisplayedBadges = {BadgeType::Launch_Party};
    EXPECT_EQ(Post("/profile", update).statusCode, 200);
    // The message still names Ann's title id, so this is Bob trying to write Ann's profile with
    // his own valid session.
    update.SessionTicket = bob.ticket;
    EXPECT_EQ(Post("/profile", update).statusCode, 401);
    // The path holds the reader's id, the reader's ticket and then the id of the profile wanted.
    // The ticket is escaped because it could contain characters that end a path segment.
    const auto got = Send(HttpRequest::Get(
        Url("/profile/" + bob.account.titleId + "/" + PathSegment(bob.ticket) + "/" + ann.account.titleId)));
    ASSERT_EQ(got.statusCode, 200);
    const auto profile = Decode<profile::PlayerProfileResponse>(got.body);
    // The update carried no name; it comes from Ann's account.
    EXPECT_EQ(profile.PlayerName, "Ann");
    EXPECT_EQ(profile.PlayerSummary, "draws cats");
    EXPECT_EQ(profile.DisplayedBadges, std::vector<BadgeType>{BadgeType::Launch_Party});
}

}  // namespace
}  // namespace scrivora
