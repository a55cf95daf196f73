// Builds the contributor controls beside the lobby canvas in code: the desktop strip and the phone
// list.
#include "lobby/canvas/contributors/ContributorBuilder.h"

#include <algorithm>

#include "canvas/widgets/RowLayout.h"
#include "canvas/widgets/WidgetBuild.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using widgets::Box;
using widgets::Child;
using widgets::Text;

constexpr Color kStrip{0.93f, 0.94f, 0.96f, 1};
constexpr Color kAction{0.85f, 0.87f, 0.92f, 1};
constexpr Color kDanger{0.92f, 0.45f, 0.4f, 1};

// Builds a box with a button on it and a caption inset by 4 on both sides, so a button 20 wide
// leaves 12 for its text. The returned reference belongs to the scene object; callers keep a
// handle to it.
platform::Button& MakeButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                             const std::string& caption, Color color = kAction) {
    platform::Image& bg = Box(parent, name, position, size, color);
    auto* button = bg.Object().AddComponent<platform::Button>();
    Text(bg.Object(), "Caption", {4, 0}, {size.x - 8, size.y}, caption, 14);
    return *button;
}

// The head: a disc-like square with a shadow, its outline, and the dimming group.
void MakeHead(SceneObject& row, ToggleLobbyDrawingPlayer_Abstract& r, Vector2 position, float size,
              platform::Handle<platform::Image>* outline) {
    SceneObject& holder = Child(row, "HeadHolder", position, {size, size});
    auto* group = holder.AddComponent<platform::CanvasGroup>();
    group->alpha = 0.35f;
    // The group already holds its dimmed alpha but starts disabled, so the head shows at full
    // strength until the group is enabled.
    group->SetEnabled(false);
    r.ConnectedHeadCGroup = platform::Handle<platform::CanvasGroup>(group);
    // Optional: strip rows pass their Outline member, phone rows pass null. The box is 2 larger
    // than the head on each side, so a head of 60 gets an outline of 64 that shows as a thin
    // border.
    if (outline)
        *outline = platform::Handle<platform::Image>(
            &Box(holder, "Outline", {-2, -2}, {size + 4, size + 4}, {0.2f, 0.2f, 0.22f, 1}));
    platform::Image& head = Box(holder, "Head", {0, 0}, {size, size}, Color::White());
    auto* shadow = head.Object().AddComponent<platform::Shadow>();
    shadow->effectDistance = {2, -2};
    // The head takes no pointer events itself, leaving them to the row.
    head.raycastTarget = false;
    r.Head = platform::Handle<platform::Image>(&head);
    // Sits at the head's far corner and sticks out by 2: for a head of 60 it spans 46 to 62 on
    // both axes. It starts hidden.
    platform::Image& icon = Box(holder, "DisconnectIcon", {size - 14, size - 14}, {16, 16}, kDanger);
    r.DisconnectIcon = icon.Object().GetHandle();
    icon.Object().SetActive(false);
}

ToggleLobbyDrawingPlayer* MakeStripRow(SceneObject& container, float cell, float height) {
    SceneObject& object = Child(container, "ToggleLobbyDrawingPlayer", {0, 0}, {cell, height});
    auto* bg = object.AddComponent<platform::Image>();
    bg->color = {1, 1, 1, 0};  // takes the pointer over the whole row
    auto* row = object.AddComponent<ToggleLobbyDrawingPlayer>();
    // The 40 leaves room for the nick and the small buttons, so cell and height must both be
    // larger than that. A cell of 100 by 120 gives a head of 60, centred at x = 20. It starts at y
    // = 28, clear of the nick, which spans 4 to 24.
    const float head = std::min(cell, height) - 40;
    MakeHead(object, *row, {(cell - head) / 2, 28}, head, &row->Outline);
    platform::Label& nick = Text(object, "Nick", {2, 4}, {cell - 4, 20}, "", 14);
    nick.EditSettings().horizontal = platform::HorizontalAlignment::Center;
    row->Nick = platform::Handle<platform::Label>(&nick);
    platform::Image& glyph =
        Box(object, "OnHoverTaskGlyph", {cell - 22, height - 22}, {18, 18}, {0.3f, 0.3f, 0.35f, 1});
    // If the glyph took the pointer, it could disturb the hover that shows it.
    glyph.raycastTarget = false;
    glyph.Object().SetActive(false);  // shown while the pointer is over the row
    row->OnHoverTaskGlyph = platform::Handle<platform::Image>(&glyph);
    row->DeleteLineButton = platform::Handle<platform::Button>(
        &MakeButton(object, "DeleteLineButton", {2, height - 22}, {20, 20}, "x", kDanger));
    row->ReportButton =
        platform::Handle<platform::Button>(&MakeButton(object, "ReportButton", {24, height - 22}, {20, 20}, "!"));

    // The callbacks hold a handle and not the raw pointer, so an event that arrives after the row
    // is destroyed does nothing.
    platform::Handle<ToggleLobbyDrawingPlayer> self(row);
    auto* click = object.AddComponent<PointerClickHandler>();
    click->Triggers.Subscribe([self] {
        if (self) self->Toggle();
    });
    auto* enter = object.AddComponent<PointerEnterHandler>();
    // Enter and exit mirror each other: whatever is shown or highlighted here has to be undone in
    // the exit handler, or it would stay on after the pointer has left.
    enter->Triggers.Subscribe([self] {
        if (!self) return;
        if (self->OnHoverTaskGlyph) self->OnHoverTaskGlyph->Object().SetActive(true);
        self->Highlight();
        self->TryShowDeleteButton();
    });
    auto* exit = object.AddComponent<PointerExitHandler>();
    exit->Triggers.Subscribe([self] {
        if (!self) return;
        if (self->OnHoverTaskGlyph) self->OnHoverTaskGlyph->Object().SetActive(false);
        self->Unhighlight();
        self->HideButtons();
    });
    auto* scroll = object.AddComponent<ScrollHandler>();
    // The row covers the strip and receives the scroll events over it, so they are handed on to
    // the row's OnScroll.
    scroll->Forwards.Subscribe([self](platform::PointerEventData& e) {
        if (self) self->OnScroll(e);
    });
    // The four handlers have different types; the list names their common base so that one loop
    // can store handles to them in the row.
    for (TalvenEventHandler* relay : std::initializer_list<TalvenEventHandler*>{click, enter, exit, scroll})
        row->EventTrigger.emplace_back(relay);
    return row;
}

// Builds one row of the phone list. Unlike a strip row it has no hover handlers and no buttons of
// its own for delete or report; those actions sit in the bar below or above the rows that
// BuildContributorList_M makes.
ToggleLobbyDrawingPlayer_M* MakePhoneRow(SceneObject& container, float width, float height) {
    platform::Image& bg = Box(container, "ToggleLobbyDrawingPlayer_M", {0, 0}, {width, height}, Color::White());
    auto* row = bg.Object().AddComponent<ToggleLobbyDrawingPlayer_M>();
    row->BG = platform::Handle<platform::Image>(&bg);
    platform::Image& frame = Box(bg.Object(), "SelectedFrame", {0, 0}, {6, height}, {0.2f, 0.45f, 0.9f, 1});
    row->SelectedFrame = frame.Object().GetHandle();
    frame.Object().SetActive(false);
    // A row 48 high gets a head of 36, spanning x = 12 to 48 with a margin of 6 above and below.
    MakeHead(bg.Object(), *row, {12, 6}, height - 12, nullptr);
    row->Nick = platform::Handle<platform::Label>(
        &Text(bg.Object(), "Nick", {height + 12, 0}, {width - height - 20, height}, "", 18));
    // The button sits on the row's own object, so the whole row is the target. No click is
    // subscribed here; the row component receives the button through EventTrigger.
    auto* button = bg.Object().AddComponent<platform::Button>();
    row->EventTrigger = platform::Handle<platform::Button>(button);
    return row;
}

}  // namespace

// Builds the desktop strip: an arrow button at either end and a clipped window between them for
// the rows. The strip keeps a plain pointer to the services, so they must outlive it. The returned
// pointers are owned by the scene and are valid only while the strip exists.
ContributorStripWidgets BuildContributorStrip(SceneObject& parent, ContributorServices& services,
                                              ContributorStripLayout layout) {
    ContributorStripWidgets w;
    // Exactly capacity cells fit: 6 cells of 100 give a view of 600 and a background of 664, which
    // leaves 32 on each side for an arrow button.
    const float viewWidth = layout.cellWidth * float(layout.capacity);
    platform::Image& back = Box(parent, "TogglePlayerControl", layout.origin, {viewWidth + 64, layout.height}, kStrip);
    w.strip = back.Object().AddComponent<TogglePlayerControl>();
    w.strip->Services = &services;
    w.strip->Capacity = layout.capacity;
    w.strip->CellWidth = layout.cellWidth;

    SceneObject& window = Child(back.Object(), "Window", {32, 0}, {viewWidth, layout.height});
    // Clips rows that lie outside the window, so they do not cover the arrows or the canvas beside
    // the strip.
    window.AddComponent<platform::RectMask>();
    SceneObject& viewport = Child(window, "Viewport", {0, 0}, {viewWidth, layout.height});
    w.strip->Viewport = viewport.GetHandle();
    SceneObject& container = Child(viewport, "Container", {0, 0}, {viewWidth, layout.height});
    auto* rows = container.AddComponent<widgets::RowLayout>();
    // With no gap the distance between rows equals the CellWidth given to the strip, and capacity
    // rows fill the view exactly. A spacing here would break both.
    rows->Spacing = 0;
    w.strip->Container = container.GetHandle();
    platform::Image& neutral = Box(container, "NeutralElement", {0, 0}, {16, layout.height}, {0.75f, 0.76f, 0.8f, 1});
    w.strip->NeutralElement = neutral.Object().GetHandle();
    // It shares the container with the rows and starts inactive; the strip gets a handle to
    // control it.
    neutral.Object().SetActive(false);

    const float cell = layout.cellWidth, height = layout.height;
    // Makes a row on demand under the parent the strip passes in. The sizes are captured by value
    // because the layout parameter is gone once this function returns.
    w.strip->Prototype = [cell, height](SceneObject& parentRows) { return MakeStripRow(parentRows, cell, height); };

    w.left = &MakeButton(back.Object(), "Left", {4, height / 2 - 14}, {24, 28}, "<");
    // For a view of 600 the right button spans 636 to 660 of 664, the same margin of 4 as the left
    // one.
    w.right = &MakeButton(back.Object(), "Right", {viewWidth + 36, height / 2 - 14}, {24, 28}, ">");
    w.strip->Left = platform::Handle<platform::Button>(w.left);
    w.strip->Right = platform::Handle<platform::Button>(w.right);
    platform::Handle<TogglePlayerControl> strip(w.strip);
    // The left button shows earlier rows: it moves the strip back (SlideRight lowers the index).
    w.left->onClick.Subscribe([strip] {
        if (strip) strip->SlideRight();
    });
    // The opposite of the left button: SlideLeft moves on to later rows.
    w.right->onClick.Subscribe([strip] {
        if (strip) strip->SlideLeft();
    });
    return w;
}

// Builds the phone list: rows stacked vertically, and one shared bar of buttons whose clicks are
// forwarded to the list. As with the strip, the services are kept by pointer and must outlive the
// list.
ContributorListWidgets BuildContributorList_M(SceneObject& parent, ContributorServices& services,
                                              ContributorListLayout layout) {
    ContributorListWidgets w;
    // The 4 is the row spacing set below and must match it. Five rows of 48 need 260, and the
    // background adds 56 for the button bar: 40 for the buttons and 8 on either side of them.
    const float listHeight = (layout.rowHeight + 4) * float(layout.rows);
    platform::Image& back =
        Box(parent, "TogglePlayerControl_M", layout.origin, {layout.width, listHeight + 56}, kStrip);
    w.list = back.Object().AddComponent<TogglePlayerControl_M>();
    w.list->Services = &services;
    SceneObject& container = Child(back.Object(), "Container", {0, 56}, {layout.width, listHeight});
    auto* rows = container.AddComponent<widgets::RowLayout>();
    rows->Vertical = true;
    rows->CellSize = layout.rowHeight;
    rows->Spacing = 4;
    w.list->Container = container.GetHandle();
    const float width = layout.width, rowHeight = layout.rowHeight;
    // Captures copies of the two sizes, since the list may ask for rows long after this function
    // has returned.
    w.list->Prototype = [width, rowHeight](SceneObject& parentRows) {
        return MakePhoneRow(parentRows, width, rowHeight);
    };

    // Three equal columns: a width of 320 gives buttons of 100 at 4, 108 and 212, with gaps of 4
    // and the last one ending at 312.
    const float button = (layout.width - 20) / 3;
    platform::Handle<TogglePlayerControl_M> list(w.list);
    auto& hide = MakeButton(back.Object(), "HideButton", {4, 8}, {button, 40}, services.Localise("Hide"));
    // Has the same rectangle as the hide button, so the two share one column. The list gets
    // handles to both. The captions are looked up once, while the list is being built.
    auto& unhide = MakeButton(back.Object(), "UnhideButton", {4, 8}, {button, 40}, services.Localise("Unhide"));
    auto& report =
        MakeButton(back.Object(), "ReportButton", {8 + button, 8}, {button, 40}, services.Localise("Report"));
    auto& remove = MakeButton(back.Object(), "DeleteButton", {12 + 2 * button, 8}, {button, 40},
                              services.Localise("Delete"), kDanger);
    // The four handlers only forward to the list, which decides what the action applies to. They
    // check the handle first, so a click after the list is destroyed is ignored.
    hide.onClick.Subscribe([list] {
        if (list) list->ForwardHide();
    });
    unhide.onClick.Subscribe([list] {
        if (list) list->ForwardUnhide();
    });
    report.onClick.Subscribe([list] {
        if (list) list->ForwardReport();
    });
    remove.onClick.Subscribe([list] {
        if (list) list->ForwardDelete();
    });
    w.list->HideButton = platform::Handle<platform::Button>(&hide);
    w.list->UnhideButton = platform::Handle<platform::Button>(&unhide);
    w.list->ReportButton = platform::Handle<platform::Button>(&report);
    w.list->DeleteButton = platform::Handle<platform::Button>(&remove);
    return w;
}

}  // namespace scrivora
