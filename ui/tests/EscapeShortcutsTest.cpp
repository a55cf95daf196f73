// Escape priorities, the Escape prompt, the drawing-shortcut block, Ctrl+C on input
// fields and the alternating key rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "ui/escape/CtrlCopyInputField.h"
#include "ui/escape/PerformOnESC.h"
#include "ui/escape/SetKeyControl.h"
#include "ui/escape/ShortcutBlock.h"
#include "ui/escape/SimpleESCPrompter.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;

// Builds small scenes on a KitFixture and checks who reacts to an Escape press, when shortcuts are
// held back, what Ctrl+C puts on the clipboard and how key rows alternate. EscapeBed creates
// PerformOnESC instances whose handlers append their name to ran, so a test reads both the set and
// the order of reactions from one list. Presses go through kit.escape, while Frame() advances time
// where a result depends on a frame boundary.
struct EscapeBed : testing::KitFixture {
    std::vector<std::string> ran;
    // The handler takes name by value because it outlives this call. It also holds the bed's
    // address, so the bed has to exist for as long as Escape is pressed.
    PerformOnESC& Esc(const std::string& name, std::uint32_t priority) {
        auto* esc = Make(name).AddComponent<PerformOnESC>(kit);
        esc->Priority = priority;
        esc->OnEsc.Subscribe([this, name] { ran.push_back(name); });
        return *esc;
    }
};
// EscapeBed stays free of the gtest base, so a test body can also create one as a plain local with
// its own registry; a ::testing::Test with no TestBody() could not be instantiated that way.
struct EscapeTest : EscapeBed, ::testing::Test {};

TEST_F(EscapeTest, HighestPriorityRunsUnlessItDisablesItself) {
    Esc("low", 1);
    Esc("high", 2);
    kit.escape.Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"high"}));

    // Registered first, so the distributor asks it first; once it is gone the
    // priority-1 instance is the highest and runs in the same press.
    EscapeBed other;
    auto& high = other.Esc("high", 2);
    other.Esc("low", 1);
    // The disabling happens inside the press, from the handler. A highest priority worked out once
    // before the handlers run would still be 2 and would keep "low" from running.
    high.OnEsc.Subscribe([&high] { high.SetEnabled(false); });
    other.kit.escape.Press();
    EXPECT_EQ(other.ran, (std::vector<std::string>{"high", "low"}));
}

TEST_F(EscapeTest, EqualPrioritiesAllRunAndDisabledOnesLeave) {
    Esc("a", 3);
    auto& b = Esc("b", 3);
    kit.escape.Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    b.SetEnabled(false);
    EXPECT_EQ(kit.escape.activeEsc.size(), 1u);
    EXPECT_EQ(kit.escape.Count(), 1u);
}

// Stands in for the prompt window: it counts the boxes asked for and keeps the latest pair of
// callbacks, so the test plays the user by calling ok or cancel.
struct PromptBox {
    int shown = 0;
    std::function<void()> ok, cancel;
};

TEST_F(EscapeTest, PrompterOpensOnceAndNotInTheClosingFrame) {
    PromptBox box;
    kit.showPromptBox = [&box](const std::string&, std::function<void()> ok, std::function<void()> cancel) {
        ++box.shown;
        box.ok = ok;
        box.cancel = cancel;
        return std::function<void()>([] {});
    };
    auto* prompter = Make("prompter").AddComponent<SimpleESCPrompter>(kit);
    int confirmed = 0;
    prompter->OnConfirm.Subscribe([&] { ++confirmed; });
    Frame();
    kit.escape.Press();
    kit.escape.Press();  // a box is open: no second one
    EXPECT_EQ(box.shown, 1);

    // The box's own Escape handling closes it in the same frame as the press reaching
    // the prompter: no reopening until the next frame.
    box.cancel();
    kit.escape.Press();
    EXPECT_EQ(box.shown, 1);
    Frame();
    kit.escape.Press();
    EXPECT_EQ(box.shown, 2);
    box.ok();
    // The earlier cancel must not count, so one confirmation is expected after two boxes.
    EXPECT_EQ(confirmed, 1);

    // Any enabled PerformOnESC or active blocker keeps the prompt away.
    Frame();
    auto& esc = Esc("panel", 1);
    kit.escape.Press();
    EXPECT_EQ(box.shown, 2);
    esc.SetEnabled(false);
    auto& blocker = Make("blocker");
    // The panel's instance is disabled by now, so the blocker alone accounts for the count staying
    // at 2.
    prompter->PreventIfAnyActive.push_back(&blocker);
    kit.escape.Press();
    EXPECT_EQ(box.shown, 2);
    blocker.SetActive(false);
    // No frame has passed since the two refused presses: a refusal does not use up the frame,
    // unlike a box that has just closed.
    kit.escape.Press();
    EXPECT_EQ(box.shown, 3);
}

// Two holders overlap here, the enabled panel and the selected field. Removing the panel leaves
// the field holding the block, and it ends once the field is gone too.
TEST_F(EscapeTest, ShortcutBlockHoldsUntilTheSetIsEmpty) {
    auto* panel = Make("panel").AddComponent<PreventShortcutsWhileEnabled>(kit);
    auto& fieldObject = Make("field");
    auto* field = fieldObject.AddComponent<InputField>();
    auto* watch = fieldObject.AddComponent<PreventShortcutsWhileInputSelected>(kit);
    watch->InputField = field;
    Frame();
    EXPECT_TRUE(PreventShortcutsWhileEnabled::IsOneOpen(kit));
    field->onSelect.Invoke("");
    panel->SetEnabled(false);
    EXPECT_TRUE(kit.escape.IsOneOpen());
    // The focused field is destroyed: it leaves the set.
    SceneObject::Destroy(&fieldObject);
    // The release is checked a frame after Destroy(), so it need not happen within that call.
    Frame();
    EXPECT_FALSE(kit.escape.IsOneOpen());
}

TEST_F(EscapeTest, CtrlCopiesTheSelectionButNeverAPassword) {
    Canvas();
    auto clipboard = std::make_shared<MemoryClipboard>();
    Clipboard::Install(clipboard);
    Input keys;
    auto& object = Make("field");
    auto* field = object.AddComponent<InputField>();
    auto* copy = object.AddComponent<CtrlCopyInputField>();
    copy->input = &keys;
    field->SetText("hello");
    Frame();
    // keys gets no further ApplyFrame(), so Ctrl and C stay in this state for the later frames,
    // and a copy can happen again without a new press.
    keys.ApplyFrame({InputEvent{.kind = InputEventKind::KeyDown, .key = KeyCode::LeftControl},
                     InputEvent{.kind = InputEventKind::KeyDown, .key = KeyCode::C}});
    clipboard->SetText("before");
    Frame();
    EXPECT_EQ(clipboard->GetText(), "before");  // not focused: nothing copied

    EventSystem::Current()->SetSelectedGameObject(&object);
    Frame();
    ASSERT_TRUE(field->IsFocused());
    field->SetSelection(0, 0);
    Frame();
    EXPECT_EQ(clipboard->GetText(), "");  // an empty selection copies the empty text
    // The end index is exclusive: 1 to 4 of "hello" takes the characters at 1, 2 and 3.
    field->SetSelection(1, 4);
    Frame();
    EXPECT_EQ(clipboard->GetText(), "ell");

    field->contentType = ContentType::Password;
    clipboard->SetText("kept");
    Frame();
    EXPECT_EQ(clipboard->GetText(), "kept");
    // Install() is static, so without this the in-memory clipboard would stay in place for later
    // tests.
    Clipboard::Install(nullptr);
}

// Rows are numbered among the siblings that carry SetKeyControl, so the plain b takes no number: a
// is 0 (even), c is 1 (odd), d is 2 (even). Counting raw children would put c at 2 and give it the
// even sprite.
TEST_F(EscapeTest, KeyRowsAlternateOverControlsOnly) {
    auto& list = Make("list");
    auto* a = Make("a", &list).AddComponent<SetKeyControl>();
    Make("b", &list);
    auto* c = Make("c", &list).AddComponent<SetKeyControl>();
    auto* d = Make("d", &list).AddComponent<SetKeyControl>();
    auto even = std::make_shared<Sprite>();
    auto odd = std::make_shared<Sprite>();
    std::vector<Image*> images;
    for (auto* control : {a, c, d}) {
        control->Even = even;
        control->Odd = odd;
        control->LeftImg = Make("l", &control->Object()).AddComponent<Image>();
        control->RightImg = Make("r", &control->Object()).AddComponent<Image>();
    }
    Frame();
    EXPECT_EQ(a->LeftImg->GetSprite(), even);
    EXPECT_EQ(c->LeftImg->GetSprite(), odd);
    EXPECT_EQ(c->RightImg->GetSprite(), odd);
    EXPECT_EQ(d->RightImg->GetSprite(), even);
}

}  // namespace
}  // namespace scrivora
