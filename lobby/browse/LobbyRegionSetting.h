#pragma once
// The lobby browser's region button and its panel of region toggles. Each toggle shows
// the region's name and the average ping to its relays (coloured, with a latency glyph);
// the button shows the stored region and its glyph. Choosing a region stores it, lets the
// relay choice pick a relay of that region for new matches and re-runs the browser's
// filters. The region filter keeps the lobbies of the stored region; the two Asian
// regions (CNMAIN and ASIA) are shown together. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyModels.h"
#include "lobby/browse/LobbyBrowserHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/forms/readonly/ToggleReadonly.h"
#include "ui/helpers/ColorHandlers.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

class ZoLobbyRelaysHandler;

// One entry of the region table: its order is the panel's order.
struct RegionTableEntry {
    ServerRegion region = ServerRegion::Global;
    std::string name;  // localised display name
    bool enabled = false;
};

struct LobbyRegionServices {
    platform::KeyValueStore* preferences = nullptr;  // required: the stored region
    // Required: the region table (the characters' scene tables), one toggle per entry.
    RequiredHook<std::vector<RegionTableEntry>()> regionTable{"LobbyRegionServices", "regionTable"};
    RelayPingHook* pings = nullptr;          // none: nothing is pinged
    ZoLobbyRelaysHandler* relays = nullptr;  // none: no relay IPs, no relay choice
    ILobbyBrowser* browser = nullptr;        // the lobby browser; none: an empty list
    // Required: the browser's filter manager runs again once a region is chosen.
    RequiredHook<void()> applyFilters{"LobbyRegionServices", "applyFilters"};
};

class LobbyRegionSetting final : public platform::Component {
public:
    static constexpr const char* GREEN_COLOR = "#55bf26";
    static constexpr const char* ORANGE_COLOR = "#f77d07";
    static constexpr const char* RED_COLOR = "#d44949";
    static constexpr int kNoPing = -9999;

    explicit LobbyRegionSetting(LobbyRegionServices services) : services_(std::move(services)) {}

    platform::Handle<platform::Label> settingButtonLabel;
    platform::Handle<platform::Image> settingButtonGlyph;
    std::vector<platform::Handle<RefreshDelayedLayout>> refreshDelayedLayouts;
    // The group's children are the toggles; missing ones are made from toggleTemplate.
    platform::Handle<platform::ToggleGroup> toggleGroup;
    platform::ObjectTemplate toggleTemplate;
    platform::Handle<platform::SceneObject> settingPanel;
    platform::Handle<TwoColorHandler> buttonColorSwiper, glyphColorSwiper;
    platform::Handle<platform::SceneObject> normalHoverTints, highlightedHoverTints;
    platform::Handle<platform::Canvas> SettingButtonCanvas;
    std::shared_ptr<const platform::Sprite> lowLatencyGlyph, mediumLatencyGlyph, highLatencyGlyph;

    void Initialize();
    void Refresh();
    void TogglePanel();
    void SetServerRegionValue(bool isOn, ServerRegion serverRegion);
    void PingAllRegions(bool forceRefresh);
    void UpdateLabelOnNewPing(ToggleWithPing& toggle, int pingForRegion);
    void RefreshSettingButtonLabel();
    void RefreshSettingButtonGlyph();
    std::string GetRegionName(ServerRegion region) const;

    static std::string GetShownTextThroughPing(int ping);
    std::shared_ptr<const platform::Sprite> GetGlyphThroughPing(int ping) const;
    // The lobbies of `desired` in the source order (CNMAIN and ASIA together).
    static std::vector<TrackedLobby> LobbiesInRegion(const std::vector<TrackedLobby>& source, ServerRegion desired);
    // The region filter over the browser's last fetched list and the stored region.
    std::vector<TrackedLobby> GetLobbiesInCurrentSelectedRegion() const;

    ToggleWithPing* ToggleFor(ServerRegion region) const;
    ServerRegion StoredRegion() const;
    bool PanelOpen() const { return settingPanel && settingPanel->ActiveSelf(); }

protected:
    void OnStarted() override { Initialize(); }
    void OnEnabled() override;

private:
    ToggleWithPing* InitializeToggle(std::size_t index, ServerRegion serverRegion);
    std::vector<std::string> RelayIps(ServerRegion region) const;
    void RefreshLayouts();

    LobbyRegionServices services_;
    // Region <-> toggle both ways; a toggle is looked up by its region and back.
    std::map<ServerRegion, platform::Handle<ToggleWithPing>> _regionToggleDict;
    std::map<const ToggleWithPing*, ServerRegion> toggleRegions_;
    std::vector<platform::Event<bool>::Scoped> listeners_;
    bool initialised_ = false;
};

}  // namespace scrivora
