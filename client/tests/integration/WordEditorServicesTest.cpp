// The word editor of a whole client composed by the real root against the local services
// on 127.0.0.1 (their word-list hub included): a returning player opens the editor from
// the main menu's button, creates an 80-word list, saves it, publishes it, another player
// finds it on the hub by its code and the match's word loader downloads it by that code;
// the owner updates it, withdraws it (its code is gone from the hub) and deletes it from
// the device. Frames run on the real clock; every
// wait is bounded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/dialogs/PromptBoxes.h"
#include "client/tests/ComposedClient.h"
#include "client/tests/ComposedClientLogin.h"
#include "core/GlobalVars.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/editor/WordlistEditor.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class WordEditorServicesTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override {
        StartServices();
        setenv("SCRIVORA_SERVICES_URL", services->BaseUrl().c_str(), 1);
    }
    void TearDown() override { unsetenv("SCRIVORA_SERVICES_URL"); }

    static bool RunUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
        return testing::RunFramesUntil(runtime, done);
    }

    testsupport::TempDir home;
};

template <class T>
T* FindInScene(platform::Runtime& runtime) {
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

platform::SceneObject* FindNamed(platform::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (platform::SceneObject* child : object.Children())
        if (platform::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Says yes to the newest open prompt box.
bool AcceptPrompt(BoxManager& boxes) {
    for (platform::SceneObject* canvas : boxes.VariableCanvasContainer()->Children())
        for (platform::SceneObject* box : canvas->Children())
            if (auto* prompt = box->GetComponent<PromptCancelOkayBox>(); prompt && !prompt->IsClosing()) {
                prompt->OkClick();
                return true;
            }
    return false;
}

std::string Words(int count, const std::string& suffix = "") {
    std::string words;
    for (int i = 0; i < count; ++i) words += "word" + std::to_string(i) + suffix + "\n";
    return words;
}

TEST_F(WordEditorServicesTest, AListIsCreatedSavedPublishedFoundUpdatedWithdrawnAndDeleted) {
    testing::ComposedClient client(home.Path(),
                                   [this](Bootstrap& root) { testing::MakeReturningPlayer(root, *services); });
    OnlineServices& online = *client.composition->Online();
    platform::Runtime& runtime = client.root->Runtime();
    ClientApp& app = client.App();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    ASSERT_TRUE(RunUntil(runtime, [&] { return online.network.Initialized(); }));

    // The main menu offers the word lists; its button loads the editor scene.
    app.Scenes().LoadMenu();
    ASSERT_TRUE(RunUntil(runtime, [&] { return app.Scenes().IsInMainMenuScene(); }));
    platform::SceneObject* button = nullptr;
    ASSERT_TRUE(RunUntil(runtime, [&] {
        for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
            if (!button) button = FindNamed(*root, "WordEditor");
        return button != nullptr;
    }));
    button->GetComponent<platform::Button>()->onClick.Invoke();
    ASSERT_TRUE(RunUntil(runtime, [&] { return app.Scenes().IsInWordEditorScene(); }));
    WordlistManager* window = nullptr;
    ASSERT_TRUE(RunUntil(runtime, [&] { return (window = FindInScene<WordlistManager>(runtime)) != nullptr; }));
    ASSERT_TRUE(window->InEditorContext);

    // A new list, 80 words: valid, saved on the device.
    window->CreateNew();
    auto* editor = dynamic_cast<WordlistEditor*>(window->Editor.Get());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Editable());
    editor->Title->SetText("Kitchen things");
    editor->Description->SetText("What a kitchen holds");
    editor->Words->SetText(Words(80));
    ASSERT_TRUE(editor->Validate());
    WordlistEditorButtons& buttons = *editor->EditorButtons.Get();
    ASSERT_TRUE(buttons.Save(false));
    const std::shared_ptr<ZoWordlist> saved = buttons.Assoc;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Words.size(), 80u);

    // Published: the hub gives it a code.
    buttons.Publish();
    ASSERT_TRUE(AcceptPrompt(app.Boxes()));
    ASSERT_TRUE(RunUntil(runtime, [&] { return !buttons.requestRunning && !buttons.Assoc->Id.empty(); }));
    const std::string code = buttons.Assoc->Id;

    // Another player finds it by its code.
    platform::HttpClient otherHttp(runtime.Queue());
    const testing::SignedUpPlayer other = SignUp("other@example.com", "Other");
    WordlistHubConnector otherHub({otherHttp, [this] { return services->BaseUrl(); },
                                   [&] {
                                       return WordlistHubIdentity{other.account.titleId, other.ticket, "Other"};
                                   },
                                   [] { return std::int64_t{0}; }});
    auto* owner = platform::SceneObject::Create(runtime, "other player")->AddComponent<testsupport::RunnerComponent>();
    std::shared_ptr<ZoWordlist> found;
    bool gone = false;
    const auto fetch = [&] {
        found = nullptr;
        gone = false;
        otherHub.FetchListById(
            *owner, code, false, [&](const std::shared_ptr<ZoWordlist>& list) { found = list; }, [&] { gone = true; },
            [&] { gone = true; });
        return RunUntil(runtime, [&] { return found != nullptr || gone; });
    };
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, "Kitchen things");
    EXPECT_EQ(found->Words.size(), 80u);

    // The match's word loader downloads it by the code the host's settings carry (as a
    // joining player's does) and plays with it.
    WordLoader& words = client.composition->Match().Words();
    ASSERT_TRUE(words.Hooks().fetchFromHub);
    std::shared_ptr<ZoWordlist> downloaded;
    bool failed = false;
    words.Hooks().fetchFromHub(
        code, [&](std::shared_ptr<ZoWordlist> list) { downloaded = std::move(list); }, [&] { failed = true; });
    ASSERT_TRUE(RunUntil(runtime, [&] { return downloaded != nullptr || failed; }));
    ASSERT_TRUE(downloaded);
    words.AssignActiveWordsList(*downloaded);
    EXPECT_EQ(words.ActiveWordlistId(), code);
    EXPECT_EQ(words.ActiveWordlistName(), "Kitchen things");
    EXPECT_EQ(words.ActiveWords().size(), 80u);

    // Updated: the hub holds the new words under the same code.
    editor->Words->SetText(Words(85, "x"));
    ASSERT_TRUE(editor->Validate());
    buttons.UpdateList();
    ASSERT_TRUE(AcceptPrompt(app.Boxes()));
    ASSERT_TRUE(RunUntil(runtime, [&] { return !buttons.requestRunning; }));
    EXPECT_EQ(buttons.Assoc->Id, code);
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Words.size(), 85u);
    EXPECT_EQ(found->Words.front(), "word0x");

    // Withdrawn: the code is gone from the hub and the list is only on the device.
    buttons.Unpublish();
    ASSERT_TRUE(AcceptPrompt(app.Boxes()));
    ASSERT_TRUE(RunUntil(runtime, [&] { return !buttons.requestRunning; }));
    EXPECT_TRUE(buttons.Assoc->Id.empty());
    ASSERT_TRUE(fetch());
    EXPECT_EQ(found, nullptr);

    // Deleted from the device through the local tab.
    auto* local = dynamic_cast<LocalWordlistBrowser*>(window->LocalWordlist.Get());
    ASSERT_NE(local, nullptr);
    LocalWordlistEntry* row = nullptr;
    ASSERT_TRUE(local->TryGetSpawned(buttons.Assoc->SaveId, row));
    local->SetCurrent(row);
    local->DeleteSelectedList();
    ASSERT_TRUE(AcceptPrompt(app.Boxes()));
    runtime.RunFrame();
    EXPECT_FALSE(local->TryGetSpawned(saved->SaveId, row));
}

}  // namespace
}  // namespace scrivora
