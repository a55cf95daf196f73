#pragma once
// A row of page dots: SetUp makes one dot per page (the first with the start look, the
// last with the end look, a single dot with the end look) and selects the first; Select
// clamps to the pages and tells subscribers the page and whether it is the last. With no
// pages, Select, Next and Previous do nothing.
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace scrivora {

class PaginationPageDisplayEntry final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Selected, LeftLine, RightLine;
    void SetLines(bool left, bool right);
};

class PaginationPageDisplay final : public platform::Component {
public:
    // Required: makes one dot under the parent (the template); no dots without it.
    RequiredHook<PaginationPageDisplayEntry*(platform::SceneObject& parent)> Proto{"PaginationPageDisplay", "Proto"};
    platform::Handle<platform::SceneObject> Parent;
    platform::Event<int, bool> OnSelectionChange;
    int SelectedIndex = 0;

    void SetUp(int pages);
    void Select(int page);
    void Next() { Select(SelectedIndex + 1); }
    void Previous() { Select(SelectedIndex - 1); }
    void OnSelectionChangeClearListeners() { OnSelectionChange.Clear(); }
    std::size_t PageCount() const { return entries.size(); }
    PaginationPageDisplayEntry* Entry(std::size_t index) const {
        return index < entries.size() ? entries[index].Get() : nullptr;
    }

private:
    void HideAllSelected();
    std::vector<platform::Handle<PaginationPageDisplayEntry>> entries;
};

// Keeps its canvas at a plane distance, every frame.
class ForceCanvasPlaneDistance final : public platform::Component {
public:
    float PlaneDistance = 10;

protected:
    void OnStarted() override { canvas_ = Object().GetComponent<platform::Canvas>(); }
    void OnUpdate() override {
        if (auto* canvas = canvas_.Get()) canvas->SetPlaneDistance(PlaneDistance);
    }

private:
    platform::Handle<platform::Canvas> canvas_;
};

}  // namespace scrivora
