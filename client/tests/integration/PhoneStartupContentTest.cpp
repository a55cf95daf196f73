// A whole client composed by the real root with the phone layout forced: its splash runs
// the content check over the local stand-in of the platform's catalogue (assets/content),
// after the splash's fades, the version gate and, on this first run, the language picker
// (the test picks German); the log shows the steps. Frames run on the real clock; the
// wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/tests/ComposedClient.h"
#include "app/ClientApp.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "menus/frontdoor/MobileLanguageSelectPanel.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "ui/buttons/SmallButtons.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

std::string PhoneLog(const std::filesystem::path& folder) {
    std::ostringstream text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".log") text << std::ifstream(entry.path()).rdbuf();
    return text.str();
}

// The phone layout for the test's whole client, also when an assertion ends it early.
struct PhoneLayoutForced {
    PhoneLayoutForced() { GlobalVars::SetIsMobile(true); }
    ~PhoneLayoutForced() { GlobalVars::SetIsMobile(false); }
};

TEST(PhoneStartupContentTest, TheSplashRunsTheContentCheckAfterItsWaits) {
    testsupport::TempDir home;
    const PhoneLayoutForced phone;
    {
        testing::ComposedClient client(home.Path());
        platform::Runtime& runtime = client.root->Runtime();
        runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        const std::filesystem::path folder = client.root->Folder();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto runUntilLogged = [&](const std::string& line) {
            while (PhoneLog(folder).find(line) == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
                runtime.RunFrame();
                std::this_thread::yield();
            }
        };
        runUntilLogged("[AssetBundleManager] Asking for the UI language");
        for (int i = 0; i < 3; ++i) runtime.RunFrame();
        MobileLanguageSelectPanel* picker = nullptr;
        for (platform::SceneObject* object : runtime.Scenes().ActiveScene()->RootObjects())
            if (auto* panel = object->GetComponent<MobileLanguageSelectPanel>()) picker = panel;
        ASSERT_NE(picker, nullptr) << PhoneLog(folder);
        ASSERT_EQ(picker->LanguageButtons.size(), 12U) << "one flag per language";
        for (const auto& [button, language] : picker->LanguageButtons)
            if (language == Language::German)
                picker->OnLanguageSelectorClicked(*const_cast<ButtonWithSelector*>(button));
        picker->Object().FindChild("ConfirmLanguage")->GetComponent<platform::Button>()->Press();
        runUntilLogged("[AssetBundleManager] Checking the content");
        EXPECT_EQ(client.App().Loc().ActiveLanguage(), Language::German);
        const std::string log = PhoneLog(folder);
        const std::size_t waits = log.find("[AssetBundleManager] Waiting for the splash and the version check");
        const std::size_t asked = log.find("[AssetBundleManager] Asking for the UI language");
        const std::size_t chosen = log.find("[MobileLanguageSelectPanel] UI language set");
        const std::size_t check = log.find("[AssetBundleManager] Checking the content");
        ASSERT_NE(waits, std::string::npos) << log;
        ASSERT_NE(check, std::string::npos) << log;
        EXPECT_LT(waits, asked);
        EXPECT_LT(asked, chosen);
        EXPECT_LT(chosen, check);
        // The waits asked the splash and the version gate through connected seams.
        EXPECT_EQ(log.find("[Wiring]"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace scrivora
