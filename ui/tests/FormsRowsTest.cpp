// Tables, rows and list buttons: the single-choice table, selectable rows, sticky notes,
// volume sliders, group links and the connector line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UrlOpener.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/rows/LineConnector.h"
#include "ui/forms/rows/QQLinkBtn.h"
#include "ui/forms/rows/SelectableZoRow.h"
#include "ui/forms/rows/SmallControls.h"
#include "ui/forms/rows/SoundButton.h"
#include "ui/forms/rows/StickyNoteButton.h"
#include "ui/forms/rows/TableSelection.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;

// Resting looks of a row: white behind even rows, this grey behind odd ones, and black text. The
// fixture never sets these colours, so the tests pin the table's own defaults.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kBlack{0, 0, 0, 1};

// The callback receives the new row object and fills it in, so a row made from this template has
// its own entry and its own three child parts. The table reaches the parts only through the
// pointers set here.
platform::ObjectTemplate RowTemplate() {
    return {"Row", [](SceneObject& row) {
                auto* entry = row.AddComponent<TableSelectionEntry>();
                entry->BG = SceneObject::Create("BG", &row)->AddComponent<platform::Image>();
                entry->Text = SceneObject::Create("Text", &row)->AddComponent<platform::Label>();
                entry->Outline = SceneObject::Create("Outline", &row)->AddComponent<platform::Image>();
            }};
}

// Members initialise in declaration order, so the stepped runtime exists before the table object
// does. The subscription captures this, so a Table must stay where it was built and not be copied
// or moved.
struct Table {
    testsupport::SteppedRuntime frames;
    TableSelection* table = SceneObject::Create("Table")->AddComponent<TableSelection>();
    std::vector<int> chosen;
    Table() {
        // The expected layout follows from this size: 400 high over four options gives rows of
        // 100, each 300 wide.
        RectTransform::Of(table->Object()).SetSizeDelta({300, 400});
        table->EntryTemplate = RowTemplate();
        table->Options = {"a", "b", "c", "d"};
        // Subscribed before the first frame, so a notification raised during start-up would be
        // recorded too.
        table->OnSelectionChanged.Subscribe([this](int i) { chosen.push_back(i); });
        frames.Frame();  // started: laid out
    }
    // Looks the row up afresh on each call, because DoLayout replaces the rows and a kept
    // reference would then point at an old one. The index is not checked here and must lie within
    // the options.
    TableSelectionEntry& Row(int i) { return *table->Children()[static_cast<std::size_t>(i)].Get(); }
};

TEST(TableSelection, FourOptionsStackTopDownWithAlternatingColours) {
    Table t;
    ASSERT_EQ(t.table->Children().size(), 4u);
    // Positions count up from the bottom: row i sits at 400 - (i + 1) * 100, so row 0 is at 300
    // and row 3 at 0.
    const float ys[] = {300, 200, 100, 0};
    for (int i = 0; i < 4; ++i) {
        auto& rect = RectTransform::Of(t.Row(i).Object());
        EXPECT_EQ(rect.SizeDelta().y, 100.0f) << i;
        EXPECT_EQ(rect.SizeDelta().x, 300.0f) << i;
        EXPECT_EQ(rect.AnchoredPosition().y, ys[i]) << i;
        EXPECT_EQ(t.Row(i).BG->color, i % 2 == 0 ? Color::White() : kGrey) << i;
        EXPECT_EQ(t.Row(i).Text->Text(), t.table->Options[static_cast<std::size_t>(i)]);
    }
    t.table->DoLayout();  // a new layout replaces the rows
    // Counts the scene children, not the table's own list, so old rows left behind would show up
    // as 8 instead of 4.
    EXPECT_EQ(t.table->Object().ChildCount(), 4u);
}

TEST(TableSelection, ChosenRowIgnoresHoverAndOthersHighlight) {
    Table t;
    // One click gives exactly one notification. The list would hold more than the 2 if laying out
    // the table had also announced a choice.
    t.Row(2).Click();
    EXPECT_EQ(t.chosen, std::vector<int>{2});
    EXPECT_EQ(t.table->SelectedIndex(), 2);
    EXPECT_TRUE(t.table->IsSelected());
    const Color selected = t.table->SelectedColor;
    EXPECT_EQ(t.Row(2).BG->color, selected);

    // Hovering the chosen row must change neither its colour nor its outline, otherwise the choice
    // would be hard to see under the pointer.
    t.Row(2).Enter();
    EXPECT_EQ(t.Row(2).BG->color, selected);
    EXPECT_FALSE(t.Row(2).Outline->Enabled());

    t.Row(1).Enter();
    EXPECT_EQ(t.Row(1).BG->color, t.table->HighlightColor);
    EXPECT_EQ(t.Row(1).Text->color, t.table->TextHighlightColor);
    EXPECT_TRUE(t.Row(1).Outline->Enabled());
    // Leaving restores the colour that belongs to the row's parity: row 1 is odd, so it goes back
    // to grey, while row 2 below goes back to white.
    t.Row(1).Exit();
    EXPECT_EQ(t.Row(1).BG->color, kGrey);
    EXPECT_EQ(t.Row(1).Text->color, kBlack);
    EXPECT_FALSE(t.Row(1).Outline->Enabled());

    t.Row(0).Click();  // the previous choice returns to rest
    EXPECT_FALSE(t.Row(2).IsSelected());
    EXPECT_EQ(t.Row(2).BG->color, Color::White());
}

// Counts the calls the base row makes to its hooks and fixes the answers it asks for:
// ExitCondition is true, so leaving the row deselects it, and IsMobile is false, so the result
// does not depend on the platform running the test.
class CountingRow final : public SelectableZoRow {
public:
    int clicks = 0, confirms = 0;
    bool exitAllowed = true;

protected:
    void OnClick() override { ++clicks; }
    void Confirm() override { ++confirms; }
    bool ExitCondition() override { return exitAllowed; }
    bool IsMobile() const override { return false; }
};

TEST(SelectableZoRow, SecondClickConfirmsAndDeactivateRestoresColours) {
    testsupport::SteppedRuntime frames;
    SceneObject* object = SceneObject::Create("Row");
    auto* row = object->AddComponent<CountingRow>();
    row->Background = SceneObject::Create("BG", object)->AddComponent<platform::Image>();
    auto* text = SceneObject::Create("Text", object)->AddComponent<platform::Label>();
    // Set before the text becomes a hover target. The last check expects this very colour back, so
    // the row has to restore what the text had and not some fixed colour.
    text->color = {0.2f, 0.2f, 0.2f, 1};
    row->SetHoverTargets({text});
    // Two separate sprite objects, since the checks compare pointers and must be able to tell them
    // apart.
    row->EvenSprite = std::make_shared<platform::Sprite>();
    row->UnevenSprite = std::make_shared<platform::Sprite>();
    // An uneven row rests on UnevenSprite, which makes the switch to EvenSprite on selection
    // visible.
    row->SetEven(false);

    // The first click only selects. The second one, on a row already selected, confirms; OnClick
    // runs both times, which gives 2 clicks but 1 confirm.
    row->Click();
    EXPECT_TRUE(row->Selected());
    EXPECT_EQ(row->confirms, 0);
    EXPECT_EQ(row->Background->color, row->SelectedColor);
    EXPECT_EQ(row->Background->GetSprite(), row->EvenSprite);  // whatever the parity
    row->Click();
    EXPECT_EQ(row->clicks, 2);
    EXPECT_EQ(row->confirms, 1);

    row->PointerEnter();
    EXPECT_EQ(text->color, row->HighlightTextColor);
    // Leaving ends the selection as well as the hover, so sprite, background and text all return
    // to rest together.
    row->PointerExit();
    EXPECT_FALSE(row->Selected());
    EXPECT_EQ(row->Background->GetSprite(), row->UnevenSprite);
    EXPECT_EQ(row->Background->color, Color::White());
    EXPECT_EQ(text->color, (Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST(SelectableZoRow, DateTextCountsFromTicks) {
    TimeSinceTexts texts;
    texts.smart = [](std::string_view key, long long time) { return std::string(key) + ":" + std::to_string(time); };
    texts.shortDate = [](auto) { return std::string("date"); };
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(3600 * 10));
    // Ticks run at 10000000 per second. Now is 36000 s after the Unix epoch and this moment is
    // 35700 s after it; the 300 s between them make 5 minutes.
    const std::int64_t fiveMinutesEarlier = kUnixEpochTicks + (3600LL * 10 - 300) * 10000000LL;
    EXPECT_EQ(SelectableZoRow::DateText(texts, fiveMinutesEarlier, now), "MinutesAgo:5");
}

// Both notes are made by member initialisers, before the constructor body runs. Their links to
// each other can therefore only be set in the body, once both exist, and MakeNote may use only
// members declared above the notes, such as context.
struct Notes {
    FormsContext context;
    testsupport::SteppedRuntime frames;
    StickyNoteButton* a = MakeNote("A");
    StickyNoteButton* b = MakeNote("B");
    int sounds = 0;
    Notes() {
        a->Other = b;
        b->Other = a;
        context.hooks.playOneShot = [this](const auto&) { ++sounds; };
    }
    StickyNoteButton* MakeNote(const char* name) {
        SceneObject* object = SceneObject::Create(name);
        auto* note = object->AddComponent<StickyNoteButton>(context);
        note->FlipTarget = &RectTransform::Of(*object);
        // An empty clip is enough, because the playOneShot hook ignores its argument and only
        // counts.
        note->StickyNoteClip = std::shared_ptr<const platform::AudioClip>();
        return note;
    }
    // Runs the click inside the update of the next frame rather than between frames, then steps
    // that frame by 0.1 s. The animation has therefore begun when this returns.
    void Click(StickyNoteButton* note) {
        frames.runner->duringNextUpdate = [note] { note->Click(); };
        frames.Frame(0.1);
    }
};

TEST(StickyNoteButton, FlippingOneUnflipsItsPartnerAtTheSameTime) {
    Notes n;
    n.Click(n.b);
    // With the click's own frame this makes 0.7 s, by which time the flip has to be finished. A
    // flipped note shows as a vertical scale of -1.
    n.frames.Frames(6, 0.1);
    ASSERT_TRUE(n.b->Flipped());
    EXPECT_EQ(n.b->FlipTarget->LocalScale().y, -1.0f);

    n.Click(n.a);
    // Both are moving after a single frame: the partner starts turning back at once and does not
    // wait for the first note to land.
    EXPECT_TRUE(n.a->AnimInProgress());
    EXPECT_TRUE(n.b->AnimInProgress());
    n.Click(n.a);  // during its animation: nothing
    n.frames.Frames(6, 0.1);
    // The ignored second click leaves no trace: the first note still ends flipped and its partner
    // upright.
    EXPECT_TRUE(n.a->Flipped());
    EXPECT_FALSE(n.b->Flipped());
    EXPECT_EQ(n.a->FlipTarget->LocalScale().y, -1.0f);
    EXPECT_EQ(n.b->FlipTarget->LocalScale().y, 1.0f);
    EXPECT_FALSE(n.a->AnimInProgress());
}

// The object stays inactive while the button, its slider and its label are wired, because
// activation runs the set-up that needs them. The settings are built on the store, so the store is
// declared first.
struct Volume {
    FormsContext context;
    platform::Input input;
    platform::MemoryKeyValueStore store;
    testsupport::SteppedRuntime frames;
    AudioSettings settings{store};
    std::vector<std::pair<float, float>> mixer;
    int clicks = 0;
    SoundButton* button = nullptr;

    explicit Volume(AudioType type) {
        context.hooks.buttonClick = [this] { ++clicks; };
        SceneObject* object = SceneObject::Create("Volume");
        object->SetActive(false);
        SoundButtonServices services{.settings = settings, .input = input};
        // Keeps each pair of volumes passed on, music first and sound second.
        services.settingsChanged = [this](float m, float s) { mixer.emplace_back(m, s); };
        button = object->AddComponent<SoundButton>(context, std::move(services));
        button->RespectiveType = type;
        button->Slider = SceneObject::Create("Slider", object)->AddComponent<platform::Slider>();
        button->Value = SceneObject::Create("Value", object)->AddComponent<platform::Label>();
        object->SetActive(true);  // Init
    }
};

TEST(SoundButton, LabelTruncatesAndRevertLeavesTheSlider) {
    Volume v(AudioType::BGM);
    // Nothing has been stored yet, so the setting's default of 0.5 shows up as slider position and
    // as label.
    EXPECT_EQ(v.button->Slider->Value(), 0.5f);
    EXPECT_EQ(v.button->Value->Text(), "50");
    struct Case {
        float value;
        const char* text;
    };
    // The percentage is cut, not rounded: 0.999 gives 99.9 and shows 99, so 100 appears only at
    // the very top.
    for (const Case c : {Case{0.999f, "99"}, Case{1.0f, "100"}, Case{0.0f, "0"}}) {
        v.button->Slider->SetValue(c.value);
        EXPECT_EQ(v.button->Value->Text(), c.text) << c.value;
    }
    v.button->Slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(v.settings.MusicVolume.Value(), 0.8f);
    EXPECT_FLOAT_EQ(v.mixer.back().first, 0.8f);
    // Revert returns the setting and the mixer to 0.5 but does not touch the slider, which still
    // stands at 0.8. After it the slider no longer tells the volume in use.
    v.button->Revert();
    EXPECT_FLOAT_EQ(v.settings.MusicVolume.Value(), 0.5f);
    EXPECT_FLOAT_EQ(v.mixer.back().first, 0.5f);
    EXPECT_FLOAT_EQ(v.button->Slider->Value(), 0.8f);
}

TEST(SoundButton, MovingTheSoundSliderClicksOnceOnRelease) {
    Volume v(AudioType::Sound);
    v.frames.Frame();
    EXPECT_EQ(v.clicks, 0);  // showing the stored volume is silent
    v.button->Slider->SetValue(0.3f);
    v.frames.Frame();
    EXPECT_EQ(v.clicks, 0);  // not released yet
    // Press and release go in as separate input frames, so the release is the newest input when
    // the button next updates.
    v.input.ApplyFrame({platform::InputEvent{.kind = platform::InputEventKind::MouseDown}});
    v.input.ApplyFrame({platform::InputEvent{.kind = platform::InputEventKind::MouseUp}});
    v.frames.Frame();
    EXPECT_EQ(v.clicks, 1);
    // No new input arrives before this frame. A second click could only come from the button not
    // having spent its pending one.
    v.frames.Frame();
    EXPECT_EQ(v.clicks, 1);
    EXPECT_FLOAT_EQ(v.settings.SoundVolume.Value(), 0.3f);
}

// Records the addresses the group links hand to the system browser.
class GroupLinkOpener final : public IUrlOpener {
public:
    // Reports success without opening anything, so the caller carries on as if a browser had
    // started.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(QQLinkBtn, UnitsForValidGroupsAndAWarningForOthers) {
    testsupport::SteppedRuntime frames;
    testsupport::ScopedLogCapture log;
    auto clipboard = std::make_shared<platform::MemoryClipboard>();
    platform::Clipboard::Install(clipboard);
    auto opener = std::make_shared<GroupLinkOpener>();
    const std::vector<std::string>& opened = opener->opened;
    SceneObject* object = SceneObject::Create("Groups");
    auto* links = object->AddComponent<QQLinkBtn>();
    links->opener = opener.get();
    links->contentParent = SceneObject::Create("Content", object);
    links->GroupNumbers = {"111", "222", "333"};
    links->JoinGroupUrls = {"https://example.org/1", "javascript:alert(1)", "https://example.org/3"};
    // Indices count from 1: 2 picks "222" and 3 picks "333". There is no fifth group, so 5 yields
    // no unit, and the warning names it counted from zero, as 4.
    links->ActiveGroupIndices = {2, 5, 3};
    links->unitTemplate = {
        "Unit", [](SceneObject& unit) {
            auto* u = unit.AddComponent<QQLinkBtnUnit>();
            u->GroupNameText = SceneObject::Create("Name", &unit)->AddComponent<platform::Label>();
            u->GroupNumberText = SceneObject::Create("Number", &unit)->AddComponent<platform::Label>();
            u->OpenJoinLinkBtn = SceneObject::Create("Open", &unit)->AddComponent<platform::Button>();
        }};
    frames.Frame();
    // Stops the test here if a unit is missing, because both children are used below.
    ASSERT_EQ(links->contentParent->ChildCount(), 2u);
    auto* first = links->contentParent->Child(0)->GetComponent<QQLinkBtnUnit>();
    EXPECT_EQ(first->GroupNameText->Text(), "官方2群：");
    EXPECT_EQ(first->GroupNumberText->Text(), "222");
    EXPECT_NE(log.Text().find("Invalid group index: 4"), std::string::npos);

    first->CopyGroupNumber();
    EXPECT_EQ(clipboard->GetText(), "222");
    first->OpenJoinLinkBtn->Press();  // not a web address: refused
    EXPECT_TRUE(opened.empty());
    // The second child belongs to group 3, since the skipped index leaves no gap.
    links->contentParent->Child(1)->GetComponent<QQLinkBtnUnit>()->OpenJoinLink();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/3"});

    // Present units are reused in order; a merged title carries the number.
    first->isMergedTitle = true;
    // Two units are needed and two exist, so the pointer to the first one stays valid and its
    // merged-title flag is still set when Build writes the texts.
    links->ActiveGroupIndices = {2, 3};
    links->Build();
    EXPECT_EQ(links->contentParent->ChildCount(), 2u);
    EXPECT_EQ(first->GroupNameText->Text(), "官方2群： 222");
    // The clipboard was installed for the whole process, so it is taken out again before other
    // tests run.
    platform::Clipboard::Install(nullptr);
}

TEST(LineConnector, GrowsInRangeAndRetractsOutOfIt) {
    testsupport::SteppedRuntime frames;
    SceneObject* host = SceneObject::Create("Box");
    auto* connector = host->AddComponent<LineConnector>();
    connector->HostBox = host;
    auto& line = RectTransform::Of(*SceneObject::Create("Line"));
    auto& upper = RectTransform::Of(*SceneObject::Create("Upper"));
    auto& lower = RectTransform::Of(*SceneObject::Create("Lower"));
    line.SetSizeDelta({0, 4});
    // The sideways offset of 50 is within the MaxDistance of 60. The height of 100 is not held
    // against that limit, or the connector would be out of range from the start.
    upper.SetAnchoredPosition({50, 100});
    lower.SetAnchoredPosition({0, -100});
    connector->Line = &line;
    connector->UpperBound = &upper;
    connector->LowerBound = &lower;
    connector->MaxDistance = 60;
    connector->LineLength = 200;
    connector->LineRetractTime = 0.2f;
    EXPECT_TRUE(connector->IsInRange());

    // Four frames of 0.05 s make the 0.2 s of LineRetractTime, so the line reaches its full 200.
    // Only the width grows; the thickness of 4 stays.
    frames.Frames(4, 0.05);
    EXPECT_TRUE(connector->LineConnected());
    EXPECT_NEAR(line.SizeDelta().x, 200.0f, 1.0f);
    EXPECT_EQ(line.SizeDelta().y, 4.0f);

    upper.SetAnchoredPosition({100, 100});  // too far sideways
    // The range answer changes as soon as the bound moves, while the line itself needs frames to
    // shrink.
    EXPECT_FALSE(connector->IsInRange());
    frames.Frames(4, 0.05);
    EXPECT_FALSE(connector->LineConnected());
    EXPECT_NEAR(line.SizeDelta().x, 0.0f, 1.0f);

    host->SetActive(false);
    // Back in range, so only the hidden box can be what keeps the line from growing again.
    upper.SetAnchoredPosition({50, 100});
    frames.Frames(4, 0.05);
    EXPECT_FALSE(connector->LineConnected());  // idle while its box is hidden
}

}  // namespace
}  // namespace scrivora
