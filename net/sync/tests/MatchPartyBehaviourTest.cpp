// The networked match object's owner rules and its local or remote start step.
#include <gtest/gtest.h>

#include "net/sync/MatchPartyBehaviour.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::sync_test {
namespace {

// Three behaviours on one scene object are followed from before a match controller exists, through
// ownership, to the frame loop that starts them. The recorder overrides both start hooks and
// appends a word to a string, so the hook chosen and the number of calls can be read back
// together. Ownership has to be set with Init before the first frame, because that frame picks the
// hook.
class RecordingBehaviour final : public MatchPartyBehaviour {
public:
    using MatchPartyBehaviour::MatchPartyBehaviour;
    std::string started;

protected:
    void OnStartRemoteClient() override { started += "remote"; }
    void OnStartLocalClient() override { started += "local"; }
};

TEST(MatchPartyBehaviourTest, OwnedObjectsRunTheirLocalOrRemoteStartOnce) {
    DeclareMessagesForTests();
    // The behaviours reach the running controller of the client they were made for.
    DrawingContainerLookup drawings;
    ClientMatchState client(drawings);
    auto clock = std::make_shared<platform::ManualClock>(1000.0);
    platform::Runtime runtime(platform::RuntimeConfig{}, clock);
    auto* object = platform::SceneObject::Create(runtime, "players");
    auto* mine = object->AddComponent<RecordingBehaviour>(client);
    auto* theirs = object->AddComponent<RecordingBehaviour>(client);
    auto* nobodys = object->AddComponent<RecordingBehaviour>(client);
    // The behaviours hold the client, not a controller, so they can exist first: IsHost answers
    // false and GameSpec throws until a controller is made for that client.
    EXPECT_FALSE(mine->IsHost());  // no match controller yet
    EXPECT_THROW(mine->GameSpec(), std::logic_error);

    auto link = std::make_shared<FakeMatchLink>("me", "me", std::vector<std::string>{"me", "you"});
    MatchSyncController controller(client, link);
    mine->Init(std::make_shared<GameSpecPlayer>("me", "cat", true));
    theirs->Init(std::make_shared<GameSpecPlayer>("you", "dog", false));
    EXPECT_TRUE(mine->IsOwnedByLocalPlayer());
    EXPECT_FALSE(theirs->IsOwnedByLocalPlayer());
    EXPECT_FALSE(nobodys->HasOwner());
    EXPECT_TRUE(mine->IsHost());
    EXPECT_EQ(mine->GameSpec(), controller.GameSpec);

    // The second frame proves the start step is not repeated: a second call would leave
    // "locallocal". The behaviour that never got an Init runs neither hook.
    clock->Advance(0.02);
    runtime.RunFrame();
    clock->Advance(0.02);
    runtime.RunFrame();
    EXPECT_EQ(mine->started, "local");
    EXPECT_EQ(theirs->started, "remote");
    EXPECT_EQ(nobodys->started, "");
}

}  // namespace
}  // namespace scrivora::sync_test
