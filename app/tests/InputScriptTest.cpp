// The --input-script steps: the line format and its refusals, and a script played on a
// small screen of named widgets through the main input (a step waits for its widget, a
// time-out fails the run with the step and the reason); the screenshot folder's names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/testswitches/InputScript.h"
#include "app/testswitches/InputScriptRunner.h"
#include "app/testswitches/ScreenshotFolder.h"
#include "platform/codec/PngImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/tests/UiFixture.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using platform::KeyCode;
using platform::RectTransform;

TEST(InputScriptFormat, EveryStepWithItsOwnTimeOut) {
    std::string error;
    const auto steps = ParseInputScript(
        "# sign up, then play\n"
        "wait 60s ButtonSignupViaMail\r\n"
        "\n"
        "   click Ready\n"
        "type InputFieldLoginPassword  two words  \n"
        "drag 2.5s ChainDraw.Canvas 0.1,0.2 0.9,0.8 1,1\n"
        "key Return\n"
        "shot RoundEnding-vote\n"
        "pause 30\n"
        "click 3s \"Item 3: April\"\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 8u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(s[0].name, "ButtonSignupViaMail");
    EXPECT_EQ(s[0].timeoutSeconds, 60);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].verb, ScriptVerb::Click);
    EXPECT_EQ(s[1].timeoutSeconds, kDefaultStepTimeoutSeconds);
    EXPECT_EQ(s[2].text, "two words  ");  // the rest of the line as written
    EXPECT_EQ(s[3].timeoutSeconds, 2.5);
    ASSERT_EQ(s[3].path.size(), 3u);
    EXPECT_EQ(s[3].path[1], (platform::Vector2{0.9f, 0.8f}));
    EXPECT_EQ(s[4].key, KeyCode::Return);
    EXPECT_EQ(s[5].name, "RoundEnding-vote");
    EXPECT_EQ(s[6].frames, 30);
    EXPECT_EQ(s[7].name, "Item 3: April");
    EXPECT_EQ(s[7].timeoutSeconds, 3);
    // The log line tells the step, never what was typed.
    EXPECT_EQ(Describe(s[2]), "line 5: type InputFieldLoginPassword (11 bytes)");
}

TEST(InputScriptFormat, AWrongLineIsRefusedWholeWithItsNumberAndReason) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "the script has no steps"},
        {"# only a comment\n", "the script has no steps"},
        {"click Ready\npress Ready\n", "line 2: unknown step 'press'"},
        {"click\n", "line 1: click needs a widget name"},
        {"click 5s\n", "line 1: click needs a widget name"},
        {"click 0s Ready\n", "line 1: time-out '0s' is not between 0 and 3600 seconds"},
        {"click 9999s Ready\n", "line 1: time-out '9999s'"},
        {"click 1.2.3s Ready\n", "line 1: time-out '1.2.3s'"},
        {"click Ready Now\n", "line 1: unexpected 'Now' after click Ready"},
        {"click \"Item 3\n", "line 1: a quoted widget name has no closing"},
        {"click \"Item 3\"x\n", "line 1: a blank must follow the quoted widget name"},
        {"click \"\"\n", "line 1: click needs a widget name"},
        {"type Input\n", "line 1: type needs the text"},
        {"drag Canvas 0.5,0.5\n", "line 1: drag needs at least two points"},
        {"drag Canvas 0.5,0.5 1.5,0\n", "line 1: drag point '1.5,0'"},
        {"drag Canvas 0,0 -0.1,0\n", "line 1: drag point '-0.1,0'"},
        {"drag Canvas 0,0 nan,0\n", "line 1: drag point 'nan,0'"},
        {"key Enterr\n", "line 1: unknown key 'Enterr'"},
        {"shot ../escape\n", "line 1: shot name '../escape'"},
        {"shot .hidden\n", "line 1: shot name '.hidden'"},
        {"shot a/b\n", "line 1: shot name 'a/b'"},
        {"pause 0\n", "line 1: pause needs a whole number"},
        {"maybe key Return\n", "line 1: maybe goes only with wait, click, drag or type"},
        {"maybe\n", "line 1: unknown step ''"},
        {"pause 12x\n", "line 1: pause needs a whole number"},
        {"type Input a\x01z\n", "line 1: not UTF-8 text, or a control character"},
        {"type Input \xc3\n", "line 1: not UTF-8 text"},
        {"type Input \xc0\xaf\n", "line 1: not UTF-8 text"},
        {"type Input \xed\xa0\x80\n", "line 1: not UTF-8 text"},
        {"click " + std::string(129, 'a') + "\n", "line 1: widget name longer than 128 bytes"},
        {std::string(kMaxScriptBytes + 1, '#'), "the script is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string many;
    for (std::size_t i = 0; i <= kMaxScriptSteps; ++i) many += "pause 1\n";
    std::string error;
    EXPECT_FALSE(ParseInputScript(many, error));
    EXPECT_EQ(error, "line 10001: a script has at most 10000 steps");
    EXPECT_TRUE(ParseInputScript("type Input Grüße ✓\n", error)) << error;
}

TEST(InputScriptFormat, KeysGoByTheirCodeNames) {
    EXPECT_EQ(KeyCodeByName("Return"), KeyCode::Return);
    EXPECT_EQ(KeyCodeByName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeByName("A"), KeyCode::A);
    EXPECT_EQ(KeyCodeByName("Alpha1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeByName("F12"), KeyCode::F12);
    EXPECT_FALSE(KeyCodeByName("Enter"));  // the display name, not the code's
    EXPECT_FALSE(KeyCodeByName("Count"));
}

// A drawing surface that records where the pointer went while pressed.
class TraceArea final : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler {
public:
    void OnPointerDown(platform::PointerEventData& e) override { points.push_back(e.position); }
    void OnDrag(platform::PointerEventData& e) override { points.push_back(e.position); }
    std::vector<platform::Vector2> points;
};

class InputScriptRun : public platform::testing::UiFixture {
protected:
    InputScriptRun() {
        // The script feeds the client's main input, as the game's window does.
        events->SetInput(nullptr);
        events->SetInputSource(nullptr);
    }
    platform::Button& ButtonAt(const std::string& name, platform::Rect r) {
        RectTransform& rt = MakeAt(name, *canvas, r);
        auto* button = rt.Object().AddComponent<platform::Button>();
        button->onClick.Subscribe([this, name] { presses.push_back(name); });
        return *button;
    }
    platform::InputField& InputAt(const std::string& name, platform::Rect r) {
        RectTransform& rt = MakeAt(name, *canvas, r);
        auto* field = rt.Object().AddComponent<platform::InputField>();
        RectTransform& text = MakeAt("Text", rt, {0, 0, r.width, r.height}, false);
        field->textComponent = platform::Handle<platform::Label>(text.Object().AddComponent<platform::Label>());
        return *field;
    }
    InputScriptRunner Runner(const std::string& text) {
        std::string error;
        auto steps = ParseInputScript(text, error);
        EXPECT_TRUE(steps) << error;
        return InputScriptRunner(scene.runtime, steps ? *steps : std::vector<ScriptStep>{},
                                 [this](const std::string& name, std::string& why) {
                                     shots.push_back(name);
                                     if (name == "full") why = "disk full";
                                     return name != "full";
                                 });
    }
    // Frames of 0.1 s each until the runner finished, at most `seconds`.
    void Play(InputScriptRunner& runner, double seconds) {
        for (; now <= seconds && !runner.Finished(); now += 0.1) {
            runner.BeforeFrame(now);
            scene.Frame();
        }
    }
    std::vector<std::string> presses;
    std::vector<std::string> shots;
    double now = 0;
};

TEST_F(InputScriptRun, StepsWaitForTheirWidgetsAndActOnThem) {
    platform::Button& ready = ButtonAt("Ready", {100, 100, 100, 50});
    ready.Object().SetActive(false);
    platform::InputField& field = InputAt("Name", {300, 100, 200, 50});
    RectTransform& area = MakeAt("Canvas", *canvas, {100, 300, 400, 200});
    auto* trace = area.Object().AddComponent<TraceArea>();
    InputScriptRunner runner = Runner(
        "type Name hello there\n"
        "wait 5s Ready\n"
        "click Ready\n"
        "drag Canvas 0,0 1,1\n"
        "shot after-drag\n");
    Play(runner, 1.0);
    EXPECT_EQ(field.Text(), "hello there");
    EXPECT_FALSE(runner.Finished());  // still waiting for Ready
    ready.Object().SetActive(true);
    Play(runner, 3.0);
    ASSERT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(presses, std::vector<std::string>{"Ready"});
    ASSERT_GE(trace->points.size(), 3u);
    EXPECT_EQ(trace->points.front(), (platform::Vector2{100, 300}));
    for (const platform::Vector2 p : trace->points) {
        EXPECT_GE(p.x, 100.0f);
        EXPECT_LE(p.x, 500.0f);
        EXPECT_GE(p.y, 300.0f);
        EXPECT_LE(p.y, 500.0f);
    }
    EXPECT_EQ(shots, std::vector<std::string>{"after-drag"});
}

TEST_F(InputScriptRun, AStepPastItsTimeOutFailsTheRunAndStopsIt) {
    platform::Button& ready = ButtonAt("Ready", {100, 100, 100, 50});
    ready.SetInteractable(false);  // shown but not usable: a wait passes, a click waits
    InputScriptRunner runner = Runner("wait Ready\nclick 2s Ready\nclick Ready\n");
    Play(runner, 10.0);
    ASSERT_TRUE(runner.Failed());
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(runner.Failure(), "line 2: click Ready: no usable widget 'Ready' within 2 s");
    EXPECT_LT(now, 3.0);
    EXPECT_TRUE(presses.empty());
}

TEST_F(InputScriptRun, AMaybeStepPassesOverAWidgetThatDoesNotCome) {
    ButtonAt("Ready", {100, 100, 100, 50});
    InputScriptRunner runner = Runner("maybe click 1s CloseButton\nmaybe wait 1s Ready\nclick Ready\n");
    Play(runner, 5.0);
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(presses, std::vector<std::string>{"Ready"});
    EXPECT_GT(now, 1.0);
    EXPECT_LT(now, 2.0);
}

TEST_F(InputScriptRun, AShotThatCannotBeWrittenFailsAtOnce) {
    InputScriptRunner runner = Runner("shot full\nshot never\n");
    Play(runner, 1.0);
    EXPECT_EQ(runner.Failure(), "line 1: shot full: disk full");
    EXPECT_EQ(shots, std::vector<std::string>{"full"});
}

TEST(ScreenshotFolderNames, OrderedNamesThatStayInsideTheFolder) {
    testsupport::TempDir dir;
    ScreenshotFolder folder(dir / "shots");
    const platform::RgbaImage image(4, 3);
    std::string error;
    ASSERT_TRUE(folder.Write(image, "WaitForConnect", error)) << error;
    ASSERT_TRUE(folder.Write(image, "RoundEnding.PresentAndVote.0", error)) << error;
    ASSERT_TRUE(folder.Write(image, "../../etc/x", error)) << error;
    ASSERT_TRUE(folder.Write(image, "", error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "01-WaitForConnect.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "02-RoundEnding.PresentAndVote.0.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "03-_._.._etc_x.png"));
    EXPECT_EQ(folder.LastWritten(), dir / "shots" / "04-_.png");
    EXPECT_EQ(ScreenshotFolder::SafeName(std::string(100, 'a')).size(), 64u);
    // A picture the PNG reader takes back.
    std::ifstream in(dir / "shots" / "01-WaitForConnect.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto back = platform::DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 4u);
    EXPECT_EQ(back->height, 3u);
}

}  // namespace
}  // namespace scrivora
