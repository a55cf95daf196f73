// Nickname and id lookups answer from the own record and the cache before asking the
// backend; other players' user data is asked again when the cache lacks a key.
#include <gtest/gtest.h>

#include "account/PlayfabData.h"
#include "account/PlayfabLookups.h"
#include "account/tests/ScriptedBackend.h"

namespace scrivora {
namespace {

using testing_account::ScriptedBackend;

// The ids tell the sources apart: M0 and T0 can come only from the own record, M1 and T1 only from
// the backend. All callbacks append to one list, so the expected vector also fixes the order of
// the answers.
TEST(Lookups, NamesAndIdsComeFromOwnRecordCacheThenBackend) {
    ScriptedBackend backend;
    backend.ticket = "T";
    PlayfabData own;
    own.SetName("Ann");
    own.MasterPlayerUserId = "M0";
    own.PlayfabTitleUserId = "T0";
    PlayfabLookups lookups(backend, [&] { return &own; });
    backend.script["GetAccountInfo"].push_back(ScriptedBackend::Ok(
        platform::Json::parse(R"({"AccountInfo":{"PlayFabId":"M1","TitleInfo":{"TitlePlayerAccount":{"Id":"T1"}}}})")));
    backend.script["GetPlayerProfile"].push_back(
        ScriptedBackend::Ok(platform::Json::parse(R"({"PlayerProfile":{"DisplayName":"Bo"}})")));
    std::vector<std::string> got;
    const auto keep = [&](const std::string& text) { got.push_back(text); };
    lookups.FindPlayfabIdForName(" ", keep);
    lookups.FindPlayfabIdForName("Ann", keep);
    lookups.FindTitlePlayerIdForName("Ann", keep);
    lookups.FindPlayfabIdForName("Bo", keep);
    lookups.FindTitlePlayerIdForName("Bo", keep);  // cached by the first lookup
    lookups.FindPlayfabNameForId("M0", keep);
    // The name lookup already tied Bo to M1, yet this direction still asks the backend once. Only
    // the repeat below is answered from the cache.
    lookups.FindPlayfabNameForId("M1", keep);
    lookups.FindPlayfabNameForId("M1", keep);
    EXPECT_EQ(got, (std::vector<std::string>{"", "M0", "T0", "M1", "T1", "Ann", "Bo", "Bo"}));
    EXPECT_EQ(backend.Count("GetAccountInfo"), 1u);
    EXPECT_EQ(backend.Count("GetPlayerProfile"), 1u);
    // Without a ticket an uncached name gets an empty answer at once, and the request count stays
    // at 1.
    backend.ticket.clear();
    lookups.FindPlayfabIdForName("Cy", keep);
    EXPECT_EQ(got.back(), "");
    EXPECT_EQ(backend.Count("GetAccountInfo"), 1u);
}

TEST(Lookups, OthersUserDataSendsTheVersionOnlyWhenTheCacheHasTheKeys) {
    ScriptedBackend backend;
    backend.ticket = "T";
    PlayfabLookups lookups(backend, [] { return nullptr; });
    backend.script["GetUserData"].push_back(
        ScriptedBackend::Ok(platform::Json::parse(R"({"DataVersion":3,"Data":{"fav":{"Value":"blue"}}})")));
    std::optional<PlayfabLookups::UserData> got;
    lookups.GetUserDataFrom("M1", {}, [&](auto data) { got = data; });
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["fav"]["Value"], "blue");
    EXPECT_FALSE(backend.calls[0].request.contains("IfChangedFromDataVersion"));
    // The cache now holds "fav" at version 3, so the request may ask for changes since then.
    lookups.GetUserDataFrom("M1", {"fav"}, [&](auto data) { got = data; });
    EXPECT_EQ(backend.calls[1].request["IfChangedFromDataVersion"], 3);
    // "other" is not cached. Sending version 3 could bring back "unchanged" and leave the key
    // unknown, so the full data is asked for. The result is an empty map, which means "no such
    // key" and not a failure.
    lookups.GetUserDataFrom("M1", {"other"}, [&](auto data) { got = data; });
    EXPECT_FALSE(backend.calls[2].request.contains("IfChangedFromDataVersion"));
    EXPECT_TRUE(got && got->empty());
    backend.script["GetUserData"] = {ScriptedBackend::Error(1001, "AccountNotFound")};
    // The variable still holds the empty map from before, so finding it unset shows that the
    // callback ran and reported the failure.
    lookups.GetUserDataFrom("M9", {}, [&](auto data) { got = data; });
    EXPECT_FALSE(got);
}

}  // namespace
}  // namespace scrivora
