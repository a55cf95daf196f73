// Tests the capability probe across simulated game starts on one preference file, damaged model
// included.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "platform/inference/OnnxModelBuilder.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

const std::vector<float> kOne{1.0f};

platform::Bytes GoodModel() { return platform::onnx::ConstantOutputModel(1, kOne, 4); }
platform::Bytes DamagedModel() {
    platform::Bytes bytes = GoodModel();
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// One start of the game on the preference file of an install.
struct GameStart {
    explicit GameStart(const std::filesystem::path& file, platform::Bytes model) : store(file) {
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
        check = stepped.object->AddComponent<MLCapabilityCheck>(store, designSink);
        check->ONNXModel = std::move(model);
    }
    ~GameStart() { MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false; }
    bool HasTag() const { return store.HasKey(MLCapabilityCheck::CRASH_PP_TAG); }

    platform::SqliteKeyValueStore store;
    testsupport::SteppedRuntime stepped;
    MLCapabilityCheck* check = nullptr;
    std::vector<std::string> events;
    testsupport::RecordingDesignEvents designSink{events};
};

TEST(MLCapabilityCheck, ProbeAcrossRuns) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    {
        // First start: the tag is on disk during the wait, the probe runs after 0.5 s.
        GameStart run(file, GoodModel());
        run.stepped.Frames(3, 0.1);
        EXPECT_TRUE(run.HasTag());
        EXPECT_EQ(run.store.GetString(MLCapabilityCheck::CRASH_PP_TAG), std::string("crashed"));
        EXPECT_TRUE(run.events.empty());
        run.stepped.Frames(4, 0.1);
        EXPECT_FALSE(run.HasTag());
        EXPECT_TRUE(MLCapabilityCheck::IS_CAPABLE_OF_ONNX);
        EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:true"});
        EXPECT_TRUE(run.check->ONNXModel.empty());
        // A second check after a completed probe changes nothing.
        run.check->PerformCheck();
        EXPECT_EQ(run.events.size(), 1u);
    }
    {
        // A damaged probe model: an error, the tag stays.
        GameStart run(file, DamagedModel());
        run.stepped.Frames(10, 0.1);
        EXPECT_TRUE(run.HasTag());
        EXPECT_FALSE(MLCapabilityCheck::IS_CAPABLE_OF_ONNX);
        EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:false"});
    }
    {
        // Later starts skip the probe; the settings menu's check then runs it once.
        GameStart run(file, GoodModel());
        run.stepped.Frames(10, 0.1);
        EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:false"});
        EXPECT_FALSE(MLCapabilityCheck::IS_CAPABLE_OF_ONNX);
        EXPECT_FALSE(run.check->ONNXModel.empty());
        run.check->PerformCheck();
        EXPECT_TRUE(MLCapabilityCheck::IS_CAPABLE_OF_ONNX);
        EXPECT_FALSE(run.HasTag());
        EXPECT_EQ(run.events, (std::vector<std::string>{"MLSupport:false", "MLSupport:true"}));
    }
}

TEST(MLCapabilityCheck, DebugSettings) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    {
        GameStart run(file, GoodModel());
        run.check->SetToFalseForDebug = true;
        run.stepped.Frames(10, 0.1);
        EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:false"});
        EXPECT_FALSE(run.HasTag());
    }
    {
        GameStart run(file, GoodModel());
        run.store.SetString(MLCapabilityCheck::CRASH_PP_TAG, "crashed");
        run.check->RepeatForDebug = true;
        run.stepped.Frames(10, 0.1);
        EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:true"});
        EXPECT_FALSE(run.HasTag());
    }
}

TEST(MLCapabilityCheck, ProcessKilledInsideTheProbeLeavesTheTag) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child starts the game and dies while the probe is under way.
        GameStart run(file, GoodModel());
        for (int i = 0; i < 50 && !run.HasTag(); ++i) run.stepped.Frame(0.1);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    GameStart run(file, GoodModel());
    EXPECT_TRUE(run.HasTag());
    run.stepped.Frames(10, 0.1);
    EXPECT_EQ(run.events, std::vector<std::string>{"MLSupport:false"});
    EXPECT_FALSE(MLCapabilityCheck::IS_CAPABLE_OF_ONNX);
}

}  // namespace
}  // namespace scrivora
