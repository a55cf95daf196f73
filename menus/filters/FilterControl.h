#pragma once
// A filter button of a list screen: a header that opens a drop-down panel in which the
// player sets one filter value. The header's look tells whether the panel is open and
// whether a filter is set. A changed value is applied and then stored once, when its
// panel closes; the stored value is read at the end of the control's first frame and
// applied at the end of the next (it counts as applied). Values are stored under the
// control's hierarchy identifier, so screen builders keep object names and sibling order
// stable. Opening one panel closes its siblings' panels.
#include <memory>
#include <string>
#include <vector>

#include "menus/filters/FilterManager.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class FilterControl : public platform::Component {
public:
    explicit FilterControl(MenuWidgetServices services) : services_(services) {}

    platform::Handle<scrivora::FilterManager> FilterManager;
    platform::Handle<platform::Image> Background;
    std::shared_ptr<const platform::Sprite> FiltersInactive, FiltersActive, ExtensionOpened;
    platform::Handle<platform::Image> Arrow;
    platform::Color InactiveArrowColor = platform::Color::White();
    platform::Color ActiveArrowColor = platform::Color::White();
    platform::Handle<platform::Label> HeaderText;
    platform::Handle<platform::SceneObject> Extension;
    platform::Handle<platform::SceneObject> RaycastBlock;
    std::vector<platform::Handle<platform::Canvas>> OtherCanvasses;
    int OtherCanvasSortWhenEnable = 0;

    bool Active = false;
    bool FiltersSet = false;

    virtual bool IsDirty() = 0;
    virtual void ResetDirty() = 0;
    virtual void Click();
    virtual void RequestSaveData() = 0;
    virtual void LoadData(const std::string& data) = 0;

    void Retract();
    void SetSpriteAndArrow();
    // Stores the text under the control's key and flushes the store.
    void SaveData(const std::string& data);
    const std::string& Identifier() const { return pp_identifier; }
    // What it was built with: its store is its client's preference store.
    const MenuWidgetServices& Services() const { return services_; }

protected:
    void OnStarted() override;
    void OnEndOfFrame() override;
    // Set-up of a variant that runs before the control's own start.
    virtual void Wake() {}
    void SignalApply();
    void ApplyNow();
    void RetractSiblings();

private:
    void LoadPersistent();
    void RaiseCanvases();
    void RestoreCanvases();

    MenuWidgetServices services_;
    std::vector<platform::Handle<FilterControl>> siblings;
    std::string pp_identifier;
    std::vector<int> initialSortingOrders;
    bool loadAtEndOfFrame_ = false;
    bool applyAtEndOfFrame_ = false;
};

}  // namespace scrivora
