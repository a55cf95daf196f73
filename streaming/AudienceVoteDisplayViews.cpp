// Builds the four audience displays in code: the vote box, the word-match bar, the hat and the Sync
// counter.
#include "streaming/AudienceVoteDisplayViews.h"

#include <tuple>

#include "app/dialogs/BoxWidgets.h"
#include "core/scene/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/progress/SimpleProgressBars.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kPaper{0.97f, 0.95f, 0.89f, 1};
constexpr Color kTrack{0.84f, 0.81f, 0.74f, 1};
// In the word-match bar this colour fills over a track in kNo, so the two shares meet in a single
// bar.
constexpr Color kYes{0.30f, 0.66f, 0.38f, 1};
constexpr Color kNo{0.82f, 0.33f, 0.30f, 1};
constexpr Color kNote{1.0f, 0.93f, 0.55f, 1};
constexpr Color kHat{0.30f, 0.24f, 0.42f, 1};

// A bar of `size` on a track, filled from its left edge.
SimpleProgressBarRectSize* Bar(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Color track,
                               Color fill) {
    // The track is the parent of the fill, so moving or hiding the track takes the fill with it.
    // Neither is a raycast target, because the displays only show things and should not catch
    // clicks meant for what lies behind them.
    auto* back = boxwidgets::Panel(parent, name, centre, size, track);
    back->raycastTarget = false;
    auto* filled = boxwidgets::Panel(back->Object(), "Fill", {0, 0}, size, fill);
    filled->raycastTarget = false;
    auto& rt = platform::RectTransform::Of(filled->Object());
    // Anchors and pivot both sit at the middle of the left edge, so a change of width moves only
    // the right end. With a centred pivot the fill would shrink towards its middle.
    rt.SetAnchors({0, 0.5f}, {0, 0.5f});
    rt.SetPivot({0, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    auto* bar = back->Object().AddComponent<SimpleProgressBarRectSize>();
    // The component gets the fill's rectangle, not the track's, together with the size that counts
    // as full.
    bar->BarTransform = &rt;
    bar->FullX = size.x;
    bar->FullY = size.y;
    return bar;
}

// The background panel doubles as the root of the display: the builders attach the display
// component to it and hang the other widgets under it.
SceneObject& Root(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Color colour) {
    auto* panel = boxwidgets::Panel(parent, name, centre, size, colour);
    panel->raycastTarget = false;
    return panel->Object();
}

platform::Label* Caption(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                         const std::string& text, float fontSize) {
    auto* label = boxwidgets::Text(parent, name, centre, size, text, fontSize);
    return label;
}

}  // namespace

StreamVoteBox& BuildStreamVoteBox(SceneObject& parent, const AudienceDisplayServices& services, Vector2 centre) {
    SceneObject& box = Root(parent, "StreamVoteBox", centre, {300, 230}, kPaper);
    // Hidden before any component is added, so that nothing is enabled half built. A row's
    // OnEnabled writes the chat command into CommandText, which is assigned only after the row
    // component has been added.
    box.SetActive(false);
    auto* display = box.AddComponent<StreamVoteBox>();
    display->Services = services;
    // The clip lookup is optional, and calling an empty std::function would throw. Without it
    // FinaliseSound stays unset and StreamVoteBox::Finalise plays nothing.
    if (services.clip) display->FinaliseSound = services.clip("StreamVoteFinalise");
    display->Status = Caption(box, "Status", {0, 88}, {280, 40}, "", 24);
    // This order is the order of the rows from top to bottom.
    const GameSpecialMode modes[] = {GameSpecialMode::Normal, GameSpecialMode::Invisible, GameSpecialMode::Weight,
                                     GameSpecialMode::PixelArt};
    // The row centres come out at 40, -2, -44 and -86. Rows are 40 high, so a step of 42 leaves a
    // gap of 2, and the last one ends at -106, inside the box's lower edge at -115. A fifth row
    // would need a taller box.
    float y = 40;
    for (GameSpecialMode mode : modes) {
        auto& place = boxwidgets::Place(box, "Row" + std::to_string(static_cast<int>(mode)), {0, y}, {280, 40});
        SceneObject& rowObject = place.Object();
        // The group covers the whole row, so StreamVoteBoxRow::Finalise can dim glyph, command and
        // bar through one alpha value.
        auto* group = rowObject.AddComponent<platform::CanvasGroup>();
        auto* glyph = boxwidgets::Panel(rowObject, "Glyph", {-122, 0}, {28, 28}, kVoteNormalColour);
        glyph->raycastTarget = false;
        auto* command = Caption(rowObject, "Command", {-58, 0}, {92, 36}, "", 20);
        auto* bar = Bar(rowObject, "Bar", {72, 0}, {150, 18}, kTrack, kVoteNormalColour);
        auto* row = rowObject.AddComponent<StreamVoteBoxRow>();
        row->Modifier = mode;
        row->GlyphFilling = glyph;
        row->CommandText = command;
        row->ProgressBar = bar;
        row->CanvasGroup = group;
        row->WinnerColor = kVoteWinnerColour;
        row->NormalColor = kVoteNormalColour;
        // The bar's fill takes the row's colour with the glyph.
        row->BarFilling = bar->BarTransform->Object().GetComponent<platform::Image>();
        // Rows must all be added before the first StreamVoteBox::RowOf call, which builds its
        // lookup once from this list and does not see rows that come later.
        display->ModifierRows.emplace_back(row);
        y -= 42;
    }
    return *display;
}

StreamWordMatchVoteDisplay& BuildStreamWordMatchVoteDisplay(SceneObject& parent,
                                                            const AudienceDisplayServices& services, Vector2 centre) {
    SceneObject& root = Root(parent, "StreamWordMatchVote", centre, {320, 130}, kPaper);
    root.SetActive(false);
    auto* display = root.AddComponent<StreamWordMatchVoteDisplay>();
    display->Services = services;
    display->Status = Caption(root, "Status", {0, 40}, {300, 36}, "", 22);
    // The fill is the yes share and the uncovered track is the no share: at a value of 0.75 the
    // right quarter stays in the no colour.
    display->ProgressBar = Bar(root, "Bar", {0, 0}, {260, 22}, kNo, kYes);
    // These texts are more than placeholders: the first Show reads them back as the plain wording
    // and from then on switches between that and a bold version.
    display->YesPercentage = Caption(root, "Yes", {-95, -36}, {110, 32}, "!yes", 22);
    display->NoPercentage = Caption(root, "No", {95, -36}, {110, 32}, "!no", 22);
    // The notes tell the viewers' commands.
    for (const auto& [name, x, command] : {std::tuple{"NoteYes", -140.0f, "!yes"}, {"NoteNo", 140.0f, "!no"}}) {
        // The notes stick out over the panel on purpose of their position: at x 140 with a width
        // of 56 they reach 168, past the edge at 160, and their top at 77 is above the panel's 65.
        auto* note = boxwidgets::Panel(root, name, {x, 62}, {56, 30}, kNote);
        note->raycastTarget = false;
        Caption(note->Object(), "Text", {0, 0}, {54, 28}, command, 16);
        // The list holds the note's object, so switching it off in ShowNotes hides its text as
        // well.
        display->StickyInfoNotes.emplace_back(&note->Object());
    }
    return *display;
}

StreamVoteHat& BuildStreamVoteHat(SceneObject& parent, const AudienceDisplayServices& services, Vector2 centre) {
    auto& place = boxwidgets::Place(parent, "StreamVoteHat", centre, {260, 200});
    SceneObject& root = place.Object();
    root.SetActive(false);
    // One group on the root lets the fade in StreamVoteHat::Show cover brim, crown and
    // announcement together.
    auto* group = root.AddComponent<platform::CanvasGroup>();
    auto* hat = root.AddComponent<StreamVoteHat>();
    hat->Services = services;
    if (services.clip) hat->WordsReceivedClip = services.clip("StreamWordsReceived");
    hat->CanvasGroup = group;
    // The hat: a brim and the skeleton-animated crown, which loops "speed_1" (slow) to
    // "speed_5" (fast); one speed lasts 1.5 s down to 0.3 s a loop.
    boxwidgets::Panel(root, "Brim", {0, -10}, {180, 24}, kHat)->raycastTarget = false;
    SceneObject* crown = SceneObject::Create("Hat", &root);
    auto& crownRect = platform::RectTransform::Of(*crown);
    crownRect.SetSizeDelta({110, 90});
    // The crown is 90 high and centred at 40, so its lower edge at -5 overlaps the brim, whose top
    // is at 2, and no gap shows between them.
    crownRect.SetAnchoredPosition({0, 40});
    auto* skeleton = crown->AddComponent<SkeletonView>();
    skeleton->color = kHat;
    skeleton->raycastTarget = false;
    auto data = std::make_shared<SkeletonData>();
    data->Name = "StreamVoteHat";
    // The names must match those StreamVoteHat::Show forms from SpeedNumber, which returns 1 to 5.
    // The duration falls by 0.3 s a step, so "speed_3" lasts 0.9 s; a sixth step by this formula
    // would come out at 0 s.
    for (int speed = 1; speed <= 5; ++speed)
        data->Animations.push_back(std::make_shared<SkeletonAnimationClip>(
            SkeletonAnimationClip{"speed_" + std::to_string(speed), 1.8f - 0.3f * static_cast<float>(speed)}));
    skeleton->skeletonData = data;
    // The callback is stored in the hat and may be called after the crown is gone, so it keeps a
    // handle and does nothing when that no longer resolves.
    platform::Handle<SkeletonView> hatView(skeleton);
    hat->PlayHatAnimation = [hatView](const std::string& name) {
        SkeletonView* view = hatView.Get();
        if (view == nullptr || !view->skeletonData) return;
        // Show calls this on every update, often with an unchanged name; setting the animation
        // again each time would keep restarting the loop.
        const SkeletonTrackEntry* current = view->AnimationState.GetCurrent(0);
        if (current != nullptr && current->Animation && current->Animation->Name == name) return;  // keeps its phase
        if (auto clip = view->skeletonData->FindAnimation(name)) view->AnimationState.SetAnimation(0, clip, true);
    };
    hat->AnnouncementText = Caption(root, "Announcement", {0, -65}, {250, 60}, "", 20);
    return *hat;
}

StreamGuessCounter& BuildStreamGuessCounter(SceneObject& parent, Vector2 centre) {
    auto& place = boxwidgets::Place(parent, "StreamGuessCounter", centre, {260, 60});
    SceneObject& root = place.Object();
    root.SetActive(false);
    auto* counter = root.AddComponent<StreamGuessCounter>();
    auto* users = boxwidgets::Panel(root, "Users", {-68, 0}, {120, 52}, kPaper);
    users->raycastTarget = false;
    // "0" here and "0/0" below are the same texts StreamGuessCounter::Hide restores, so a new
    // counter looks like one that was hidden and reopened.
    counter->UserCounterText = Caption(users->Object(), "Text", {0, 0}, {110, 44}, "0", 26);
    auto* guesses = boxwidgets::Panel(root, "Guesses", {68, 0}, {120, 52}, kPaper);
    guesses->raycastTarget = false;
    counter->GuessCounterText = Caption(guesses->Object(), "Text", {0, 0}, {110, 44}, "0/0", 26);
    return *counter;
}

}  // namespace scrivora
