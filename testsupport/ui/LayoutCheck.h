#pragma once
// A readability check over what the screen shows now, read from the UI model: every
// interactive widget inside the screen, reachable (not hidden under a graphic that does
// not cover the whole screen) and not overlapping another one unless it is that one's
// child; a full-screen panel drawn over another canvas covers every widget of it; no
// label's text leaves its rectangle or the button or box it lies on, is cut off or
// broken inside a word, shows a raw text key, or leaves a button without its word. The
// screenshot comparison runs it, so every screen test does. Header-only on the platform
// UI, so the render tests' own helpers can include it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/WordCuts.h"

namespace scrivora::testsupport {

struct LayoutFinding {
    // "off-screen", "hidden", "overlap", "modal", "overflow", "broken-word", "spill", "raw-key", "empty"
    std::string kind;
    std::string widget;
    std::string other;  // the second widget, if any
    std::string detail;
};

// What is meant to be as it is: `widget` and `other` are parts of the findings' names
// ("" matches any).
struct LayoutAllowance {
    const char* kind;
    const char* widget;
    const char* other;
    const char* reason;
};

inline const std::vector<LayoutAllowance>& LayoutAllowances() {
    static const std::vector<LayoutAllowance> list = {
        {"overlap", "Scrollbar", "", "a scroll bar lies over the edge of the list it scrolls"},
        {"overlap", "Slider", "Notch", "the notches mark a slider's stops on its track"},
        {"empty", "SavedMatchEntry/Tag/", "", "the tag box is a check box: its mark, not a word, shows the state"},
        {"empty", "SketchbookEntry/NoContent", "", "a free sketch slot says nothing until a sketch is saved in it"},
        {"spill", "LayerButtons/Layer", "",
         "a layer's number stands beside its button, drawn in the button's own colour (its place is left to the "
         "layer buttons' own issue)"},
        {"off-screen", "MatchesTab/", "",
         "the phone's match list slides aside under the enlarged drawing (its phone "
         "layout is redone with the other phone variants)"},
    };
    return list;
}

namespace layoutcheck {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return std::max(0.0f, x1 - x0); }
    float Height() const { return std::max(0.0f, y1 - y0); }
    float Area() const { return Width() * Height(); }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Covers(const Box& o, float slack) const {
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    std::string Text() const {
        std::ostringstream out;
        out << "[" << int(x0) << "," << int(y0) << " " << int(Width()) << "x" << int(Height()) << "]";
        return out.str();
    }
};

inline platform::Vector3 ToScreen(const platform::UiDrawItem& item, platform::Vector3 world) {
    return item.camera ? item.camera->WorldToScreenPoint(world) : world;
}

inline Box ScreenBox(const platform::UiDrawItem& item, const platform::Rect& local) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    const std::array<platform::Vector2, 4> corners = {local.Min(), platform::Vector2{local.x, local.y + local.height},
                                                      local.Max(), platform::Vector2{local.x + local.width, local.y}};
    for (const auto& c : corners) {
        const platform::Vector3 s = ToScreen(item, item.localToWorld.Apply({c.x, c.y, 0}));
        box.x0 = std::min(box.x0, s.x), box.y0 = std::min(box.y0, s.y);
        box.x1 = std::max(box.x1, s.x), box.y1 = std::max(box.y1, s.y);
    }
    return box;
}

inline Box ClipBox(const platform::UiDrawItem& item) {
    const platform::Vector3 a = ToScreen(item, {item.clipWorld.x, item.clipWorld.y, 0});
    const platform::Vector3 b =
        ToScreen(item, {item.clipWorld.x + item.clipWorld.width, item.clipWorld.y + item.clipWorld.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The screen box of an object's rectangle, seen through `camera` (none: an overlay).
inline Box SpanOf(const platform::RectTransform& rt, const platform::UiCamera* camera) {
    Box span{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& corner : rt.WorldCorners()) {
        const platform::Vector3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
        span.x0 = std::min(span.x0, p.x), span.y0 = std::min(span.y0, p.y);
        span.x1 = std::max(span.x1, p.x), span.y1 = std::max(span.y1, p.y);
    }
    return span;
}

// The last three names of the object's path: enough to find it, short enough to read.
inline std::string NameOf(const platform::SceneObject& object) {
    std::vector<std::string> names;
    for (const platform::SceneObject* o = &object; o && names.size() < 3; o = o->Parent()) names.push_back(o->Name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

inline bool IsWithin(const platform::SceneObject* object, const platform::SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

struct Widget {
    const platform::UiDrawItem* item = nullptr;
    std::size_t order = 0;
    Box box;  // on screen, clipped by masks
    bool reachable = true;
    bool underBackdrop = false;
};

inline const char* RawKeyIn(const std::string& text) {
    static const std::array<const char*, 4> prefixes = {"UIKey.", "Smart.", "Acco.", "Rew."};
    for (const char* prefix : prefixes) {
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
            const std::size_t end = at + std::string(prefix).size();
            if (wordStart && end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) return prefix;
        }
    }
    return nullptr;
}

}  // namespace layoutcheck

// The findings on the screen `width` x `height` pixels as the cameras show it now.
inline std::vector<LayoutFinding> FindLayoutFaults(float width, float height) {
    using namespace layoutcheck;
    std::vector<platform::UiDrawItem> items;
    platform::UiDrawList::Build(items);
    const Box screen{0, 0, width, height};
    constexpr float kSlack = 2.0f;
    std::vector<LayoutFinding> findings;

    std::vector<Widget> widgets;
    std::vector<std::size_t> backdrops;       // items that take pointers over most of the screen
    std::size_t firstCatcher = items.size();  // the lowest click-outside catcher of a popup
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const auto& object = item.graphic->Object();
        Box box = ScreenBox(item, item.localRect);
        if (item.clipped) box = box.Intersect(ClipBox(item));
        auto* selectable = object.GetComponent<platform::Selectable>();
        const bool live = selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable() &&
                          item.graphic->raycastTarget;
        // A control over the whole screen is a popup's click-outside catcher, not a widget.
        if (live && box.Covers(screen, 0)) firstCatcher = std::min(firstCatcher, i);
        else if (live && box.Area() >= 1.0f)
            widgets.push_back({&item, i, box});
        else if (!selectable && item.graphic->raycastTarget && item.color.a > 0.5f &&
                 box.Intersect(screen).Area() >= 0.4f * screen.Area())
            backdrops.push_back(i);
    }

    for (auto& w : widgets) {
        const auto& object = w.item->graphic->Object();
        // Below an open popup everything is meant to be out of reach.
        w.underBackdrop = w.order < firstCatcher && firstCatcher < items.size();
        if (!screen.Covers(w.box, kSlack))
            findings.push_back({"off-screen", NameOf(object), "", w.box.Text() + " outside " + screen.Text()});
        const Box seen = w.box.Intersect(screen);
        if (seen.Area() < 1.0f || w.underBackdrop) continue;
        const platform::RaycastResult top =
            platform::UiRaycaster::RaycastTop({(seen.x0 + seen.x1) / 2, (seen.y0 + seen.y1) / 2});
        const platform::SceneObject* hit = top.object.Get();
        if (hit == nullptr || IsWithin(hit, object)) continue;
        w.reachable = false;
        // What lies over it is meant to block it when its branch (below what both share) is
        // a window, a popup or a panel opened over it: it spans the whole widget or a tenth
        // of the screen. A row, a word or an icon lying on a control is not.
        const platform::SceneObject* branch = hit;
        while (branch->Parent() && !IsWithin(&object, *branch->Parent())) branch = branch->Parent();
        if (const auto* rt = branch->GetComponent<platform::RectTransform>();
            rt && (SpanOf(*rt, w.item->camera).Covers(seen, kSlack) ||
                   SpanOf(*rt, w.item->camera).Intersect(screen).Area() >= 0.1f * screen.Area())) {
            w.underBackdrop = true;
            continue;
        }
        if (hit->GetComponent<platform::Selectable>()) continue;  // the overlap check names the pair
        Box coverBox;
        for (const auto& item : items)
            if (&item.graphic->Object() == hit) coverBox = ScreenBox(item, item.localRect);
        // On another canvas the branch is that whole canvas, whose rectangle says nothing of
        // what it shows; the hit's own box, seen through its camera, tells a cover over the
        // whole widget from a small graphic.
        if (!IsWithin(&object, *branch) && branch->Parent() == nullptr && coverBox.Covers(seen, kSlack)) {
            w.underBackdrop = true;
            continue;
        }
        findings.push_back({"hidden", NameOf(object), NameOf(*hit), w.box.Text() + " under " + coverBox.Text()});
    }

    for (std::size_t a = 0; a < widgets.size(); ++a) {
        for (std::size_t b = a + 1; b < widgets.size(); ++b) {
            const Widget& wa = widgets[a];
            const Widget& wb = widgets[b];
            if (wa.underBackdrop || wb.underBackdrop) continue;
            const auto& oa = wa.item->graphic->Object();
            const auto& ob = wb.item->graphic->Object();
            if (IsWithin(&oa, ob) || IsWithin(&ob, oa)) continue;  // a child overlay
            // A few pixels of touching edges read fine; a covered word does not.
            const Box both = wa.box.Intersect(wb.box);
            if (both.Width() <= 3 * kSlack || both.Height() <= 3 * kSlack) continue;
            findings.push_back({"overlap", NameOf(oa), NameOf(ob), wa.box.Text() + " and " + wb.box.Text()});
        }
    }

    // A full-screen panel over another canvas is a modal over it: nothing of that canvas
    // may stay reachable beside it.
    for (std::size_t index : backdrops) {
        const auto& backdrop = items[index];
        const Box coverBox = ScreenBox(backdrop, backdrop.localRect).Intersect(screen);
        for (const auto& w : widgets) {
            if (w.order > index || !w.reachable || w.item->sortingCanvas == backdrop.sortingCanvas) continue;
            if (coverBox.Covers(w.box.Intersect(screen), kSlack)) continue;
            findings.push_back({"modal", NameOf(w.item->graphic->Object()), NameOf(backdrop.graphic->Object()),
                                w.box.Text() + " beside the panel " + coverBox.Text()});
        }
    }

    for (const auto& item : items) {
        const auto* label = dynamic_cast<const platform::Label*>(item.graphic);
        if (label == nullptr || item.color.a < 0.05f) continue;
        const auto& object = label->Object();
        if (ScreenBox(item, item.localRect).Intersect(screen).Area() < 1.0f) continue;
        const std::string& text = label->Text();
        if (text.empty()) {
            const auto* parent = object.Parent();
            if (parent && parent->GetComponent<platform::Button>() &&
                parent->GetComponentsInChildren<platform::Graphic>().size() <= 2 &&  // no icon either
                !SpanOf(*parent->GetComponent<platform::RectTransform>(), item.camera).Covers(screen, 0))
                findings.push_back({"empty", NameOf(object), "", "a button without icon shows no word"});
            continue;
        }
        if (const char* prefix = RawKeyIn(text))
            findings.push_back({"raw-key", NameOf(object), "", "shows \"" + text + "\" (a " + prefix + " key)"});
        const auto& layout = label->LayoutResult();
        if (layout.truncated && label->Settings().overflow == platform::TextOverflowMode::Truncate)
            findings.push_back({"overflow", NameOf(object), "", "\"" + text + "\" is cut off"});
        if (platform::CutsAWord(layout, label->Runs()))
            findings.push_back({"broken-word", NameOf(object), "", "\"" + text + "\" breaks in a word"});
        if (layout.glyphs.empty()) continue;
        platform::Rect ink = layout.glyphs.front().rect;
        for (const auto& g : layout.glyphs) {
            if (g.codePoint == U' ') continue;
            const float x0 = std::min(ink.x, g.rect.x), y0 = std::min(ink.y, g.rect.y);
            const float x1 = std::max(ink.x + ink.width, g.rect.x + g.rect.width);
            const float y1 = std::max(ink.y + ink.height, g.rect.y + g.rect.height);
            ink = {x0, y0, x1 - x0, y1 - y0};
        }
        const float slack = std::max(kSlack, label->FontSizeUsed() * 0.25f);
        const platform::Rect& r = item.localRect;
        if (label->Settings().overflow == platform::TextOverflowMode::Overflow &&
            (ink.x < r.x - slack || ink.x + ink.width > r.x + r.width + slack)) {
            findings.push_back(
                {"overflow", NameOf(object), "",
                 "\"" + text + "\" is " + std::to_string(int(ink.width)) + " wide in " + ScreenBox(item, r).Text()});
            continue;
        }
        // The label's own rectangle may be larger than the button or box it labels: its
        // text must stay on that.
        if (const auto* parent = object.Parent();
            parent && (parent->GetComponent<platform::Selectable>() || parent->GetComponent<platform::Image>())) {
            // What a mask hides is not seen: a scrolled list runs on under its mask.
            const Box inkBox = item.clipped ? ScreenBox(item, ink).Intersect(ClipBox(item)) : ScreenBox(item, ink);
            const Box parentBox = SpanOf(*parent->GetComponent<platform::RectTransform>(), item.camera);
            // The slack is in the label's units; the boxes are on the screen.
            const float toScreen = r.width > 0 ? ScreenBox(item, r).Width() / r.width : 1.0f;
            if (!parentBox.Covers(inkBox, slack * toScreen))
                findings.push_back({"spill", NameOf(object), "",
                                    "\"" + text + "\" covers " + inkBox.Text() + " beyond " + parentBox.Text()});
        }
    }
    return findings;
}

inline bool LayoutAllowed(const LayoutFinding& f) {
    for (const auto& a : LayoutAllowances()) {
        if (f.kind != a.kind) continue;
        const bool widget = f.widget.find(a.widget) != std::string::npos || f.other.find(a.widget) != std::string::npos;
        const bool other = f.other.find(a.other) != std::string::npos || f.widget.find(a.other) != std::string::npos;
        if (widget && other) return true;
    }
    return false;
}

inline std::string LayoutFindingText(const LayoutFinding& f) {
    return f.kind + ": " + f.widget + (f.other.empty() ? "" : " / " + f.other) + " " + f.detail;
}

// Fails the running test once per finding not allowed, naming `screen`.
// SCRIVORA_LAYOUT_FINDINGS=<file> also appends them there, one a line, for a survey.
inline void ExpectReadableLayout(const std::string& screen, float width, float height) {
    const char* survey = std::getenv("SCRIVORA_LAYOUT_FINDINGS");
    for (const auto& f : FindLayoutFaults(width, height)) {
        if (LayoutAllowed(f)) continue;
        if (survey && *survey) std::ofstream(survey, std::ios::app) << screen << ": " << LayoutFindingText(f) << "\n";
        ADD_FAILURE() << screen << ": " << LayoutFindingText(f);
    }
}

}  // namespace scrivora::testsupport
