// The lobby browser's region button and toggles with average relay pings; regions the stored
// setting cannot keep are not offered.
#include "lobby/browse/LobbyRegionSetting.h"

#include <algorithm>
#include <set>

#include "app/startup/PingHelper.h"
#include "core/log/LogHelper.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "lobby/browse/ServerRegionSetting.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// The average of the positive pings cut to a whole number; none when there is none.
int AveragePositive(const std::vector<int>& pings) {
    // A 64-bit sum cannot overflow on a list of int pings. For example, 40, 51 and -9999 sum to 91
    // over two pings and give 45, because the missing reply counts neither in the sum nor in the
    // divisor.
    long long sum = 0;
    int count = 0;
    for (int p : pings)
        if (p > 0) {
            sum += p;
            ++count;
        }
    return count == 0 ? LobbyRegionSetting::kNoPing : static_cast<int>(sum / count);
}

}  // namespace

// The selection is read from the preferences on each call and never held in a member, so a write
// shows up in the next label, glyph or filter run. Without preferences the region is Global.
ServerRegion LobbyRegionSetting::StoredRegion() const {
    return services_.preferences ? ServerRegionSetting::Read(*services_.preferences) : ServerRegion::Global;
}

void LobbyRegionSetting::OnEnabled() {
    if (!initialised_) return;  // the first start builds and refreshes
    RefreshSettingButtonLabel();
    RefreshSettingButtonGlyph();
}

// Builds the toggles from the region table, preselects the stored region and starts the first ping
// round. It gives up with an error, leaving initialised_ false, when there is no group, or when
// there is neither a child to use nor a template to build from; OnEnabled then keeps doing
// nothing.
void LobbyRegionSetting::Initialize() {
    auto* group = toggleGroup.Get();
    if (!group) {
        LogHelper::Error("[LobbyRegionSetting] The toggle group is not set");
        return;
    }
    if (group->Object().ChildCount() == 0 && !toggleTemplate.build) {
        LogHelper::Error(
            "[LobbyRegionSetting] This script clones the first child of the togglegroup, but there is none!");
        return;
    }
    initialised_ = true;
    const ServerRegion selected = StoredRegion();
    std::size_t index = 0;
    const auto table = services_.regionTable();
    for (const RegionTableEntry& entry : table) {
        if (!entry.enabled) continue;
        // The index counts enabled entries, including those skipped below, so each table position
        // keeps its own child. With enabled entries A, DEV_LOCAL, B and three children, A takes
        // child 0, B takes child 2, and child 1 is hidden by the loop further down.
        const std::size_t at = index++;
        // The developer region takes its place but gets no toggle; a region the stored
        // setting would not keep is not offered.
        if (entry.region == ServerRegion::DEV_LOCAL || !ServerRegionSetting::Admits(entry.region)) continue;
        ToggleWithPing* toggle = InitializeToggle(at, entry.region);
        if (!toggle) continue;
        toggle->SetLabel(entry.name);
        // Placeholder until a ping answer arrives; a region without relay IPs keeps it.
        toggle->SetPingText(GetShownTextThroughPing(kNoPing));
        toggle->SetGlyph(highLatencyGlyph);
        // The listener is already attached at this point, so the preselection is made without
        // notifying it.
        if (auto* t = toggle->Toggle.Get()) t->SetIsOnWithoutNotify(entry.region == selected);
    }
    // Children beyond the offered regions stay hidden.
    const auto children = group->Object().Children();
    // The child list is read again after the build, so toggles made from the template are in it. A
    // child without a ToggleWithPing, or one not registered in toggleRegions_, is switched off.
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* toggle = children[i]->GetComponent<ToggleWithPing>();
        if (!toggle || !toggleRegions_.count(toggle)) children[i]->SetActive(false);
    }
    RefreshSettingButtonLabel();
    PingAllRegions(false);
}

// Takes the existing child at this index or makes one from the template under the group, then
// registers and wires it. Returns null when neither gives a ToggleWithPing, and the caller skips
// that region.
ToggleWithPing* LobbyRegionSetting::InitializeToggle(std::size_t index, ServerRegion serverRegion) {
    auto* group = toggleGroup.Get();
    auto& host = group->Object();
    const auto children = host.Children();
    platform::SceneObject* object = nullptr;
    if (index < children.size()) object = children[index];
    else if (toggleTemplate.build)
        object = platform::SceneObject::Instantiate(toggleTemplate, &host);
    if (!object) return nullptr;
    auto* toggle = object->GetComponent<ToggleWithPing>();
    if (!toggle) return nullptr;
    // Both maps are filled together: ping answers go from region to toggle, label updates from
    // toggle to region.
    _regionToggleDict[serverRegion] = toggle;
    toggleRegions_[toggle] = serverRegion;
    if (auto* t = toggle->Toggle.Get()) {
        t->SetGroup(group);
        // Earlier listeners are dropped first, so a change of this toggle runs only the one added
        // here. That lambda captures a raw this, and its registration is kept in listeners_, a
        // member of the same component.
        t->onValueChanged.Clear();
        listeners_.emplace_back(t->onValueChanged,
                                [this, serverRegion](bool isOn) { SetServerRegionValue(isOn, serverRegion); });
    }
    object->SetActive(true);
    return toggle;
}

// Null both for a region that got no toggle and for a toggle whose object is gone.
ToggleWithPing* LobbyRegionSetting::ToggleFor(ServerRegion region) const {
    const auto found = _regionToggleDict.find(region);
    return found == _regionToggleDict.end() ? nullptr : found->second.Get();
}

std::vector<std::string> LobbyRegionSetting::RelayIps(ServerRegion region) const {
    if (!services_.relays) return {};
    const std::set<std::string> ips = services_.relays->GetAllRelayIPsForRegion(region);
    return {ips.begin(), ips.end()};
}

// Sends one request per region that has a toggle and known relay IPs. A forced refresh accepts
// cached pings up to 3 seconds old, otherwise up to 60.
void LobbyRegionSetting::PingAllRegions(bool forceRefresh) {
    if (!services_.pings) return;
    for (const auto& [region, handle] : _regionToggleDict) {
        if (!handle) continue;
        const std::vector<std::string> ips = RelayIps(region);
        if (ips.empty()) continue;  // keeps "-- ms"
        const std::set<std::string> set(ips.begin(), ips.end());
        const double cacheSeconds = forceRefresh ? 3.0 : 60.0;
        // The answer may come after this component is gone, so the callback holds a handle and
        // checks it instead of capturing this. The region and IP list are copied because the loop
        // variables do not outlive the iteration.
        services_.pings->PingAll(set, false, PingHelper::DEFAULT_TIMEOUT, cacheSeconds,
                                 [self = platform::Handle<LobbyRegionSetting>(this), region = region, ips] {
                                     auto* me = self.Get();
                                     if (!me || !me->services_.pings) return;
                                     std::vector<int> answers;
                                     // A relay without a ping enters as kNoPing, which
                                     // AveragePositive leaves out; if none answered, the toggle
                                     // shows "-- ms".
                                     for (const std::string& ip : ips)
                                         answers.push_back(me->services_.pings->LatestPingMs(ip).value_or(kNoPing));
                                     if (auto* toggle = me->ToggleFor(region))
                                         me->UpdateLabelOnNewPing(*toggle, AveragePositive(answers));
                                     // The relay choice weighs latency, so it is made again after
                                     // each region's answer.
                                     if (me->services_.relays) me->services_.relays->UpdateRelayForNewGames();
                                 });
    }
}

void LobbyRegionSetting::UpdateLabelOnNewPing(ToggleWithPing& toggle, int pingForRegion) {
    const auto found = toggleRegions_.find(&toggle);
    if (found != toggleRegions_.end()) toggle.SetLabel(GetRegionName(found->second));
    toggle.SetPingText(GetShownTextThroughPing(pingForRegion));
    toggle.SetGlyph(GetGlyphThroughPing(pingForRegion));
}

// Any negative value, kNoPing included, gives the uncoloured placeholder. Otherwise the number is
// wrapped in a colour tag: 45 at level Low becomes "<color=#55bf26>45 ms</color>". Levels other
// than Low and Medium stay red.
std::string LobbyRegionSetting::GetShownTextThroughPing(int ping) {
    if (ping < 0) return "-- ms";
    const char* colour = RED_COLOR;
    switch (PingHelper::MapPingToLatencyLevel(ping)) {
        case LatencyLevel::Low: colour = GREEN_COLOR; break;
        case LatencyLevel::Medium: colour = ORANGE_COLOR; break;
        default: break;
    }
    return std::string("<color=") + colour + ">" + std::to_string(ping) + " ms</color>";
}

std::shared_ptr<const platform::Sprite> LobbyRegionSetting::GetGlyphThroughPing(int ping) const {
    switch (PingHelper::MapPingToLatencyLevel(ping)) {
        case LatencyLevel::Low: return lowLatencyGlyph;
        case LatencyLevel::Medium: return mediumLatencyGlyph;
        default: return highLatencyGlyph;
    }
}

// Disabled table entries still supply their name; a region missing from the table falls back to
// ServerRegionName.
std::string LobbyRegionSetting::GetRegionName(ServerRegion region) const {
    for (const RegionTableEntry& entry : services_.regionTable())
        if (entry.region == region) return entry.name;
    return std::string(ServerRegionName(region));
}

void LobbyRegionSetting::RefreshLayouts() {
    for (const auto& layout : refreshDelayedLayouts)
        if (auto* l = layout.Get()) l->RefreshDelayed();
}

void LobbyRegionSetting::RefreshSettingButtonLabel() {
    if (auto* label = settingButtonLabel.Get()) label->SetText(GetRegionName(StoredRegion()));
    RefreshLayouts();
}

// Uses only pings already measured for the stored region's relays and sends none, so the glyph is
// as recent as the last ping round.
void LobbyRegionSetting::RefreshSettingButtonGlyph() {
    std::vector<int> known;
    if (services_.pings)
        for (const std::string& ip : RelayIps(StoredRegion()))
            if (const auto ping = services_.pings->LatestPingMs(ip); ping && *ping > 0) known.push_back(*ping);
    int ping = AveragePositive(known);
    if (ping < 1) ping = kNoPing;
    if (auto* glyph = settingButtonGlyph.Get()) glyph->SetSprite(GetGlyphThroughPing(ping));
}

void LobbyRegionSetting::SetServerRegionValue(bool isOn, ServerRegion serverRegion) {
    const ServerRegion old = StoredRegion();
    // A toggle being switched off also raises the event, so only the one switched on counts.
    // Choosing the region already stored does nothing.
    if (!isOn || serverRegion == old || !services_.preferences) return;
    LogHelper::Debug("[LobbyRegionSetting] Set server region " + std::string(ServerRegionName(old)) + " > " +
                     std::string(ServerRegionName(serverRegion)));
    // The write comes first because the relay choice, label, glyph and region filter below all
    // work from the stored setting.
    ServerRegionSetting::Write(*services_.preferences, serverRegion);
    if (services_.relays) services_.relays->UpdateRelayForNewGames();
    RefreshSettingButtonLabel();
    RefreshSettingButtonGlyph();
    services_.applyFilters();
}

// Pings again with the short cache time and sets every toggle back to the stored region without
// notifying, so no region change is triggered. Label and glyph are redrawn at once from the pings
// known so far.
void LobbyRegionSetting::Refresh() {
    PingAllRegions(true);
    const ServerRegion stored = StoredRegion();
    for (const auto& [region, handle] : _regionToggleDict)
        if (auto* toggle = handle.Get(); toggle && toggle->Toggle)
            toggle->Toggle->SetIsOnWithoutNotify(region == stored);
    RefreshSettingButtonLabel();
    RefreshSettingButtonGlyph();
}

void LobbyRegionSetting::TogglePanel() {
    // The state before the switch, read once: every line below uses it, and the panel itself is
    // flipped last. When open is false, the highlighted tints come on, the colours go to changed
    // and the panel is shown.
    const bool open = PanelOpen();
    if (auto* canvas = SettingButtonCanvas.Get()) canvas->SetOverrideSorting(!open);
    if (auto* tints = open ? highlightedHoverTints.Get() : normalHoverTints.Get()) tints->SetActive(false);
    if (auto* tints = open ? normalHoverTints.Get() : highlightedHoverTints.Get()) tints->SetActive(true);
    for (auto* swiper : {buttonColorSwiper.Get(), glyphColorSwiper.Get()}) {
        if (!swiper) continue;
        if (open) swiper->SetAllToNormal();
        else
            swiper->SetAllToChanged();
    }
    RefreshLayouts();
    if (auto* panel = settingPanel.Get()) panel->SetActive(!open);
}

std::vector<TrackedLobby> LobbyRegionSetting::LobbiesInRegion(const std::vector<TrackedLobby>& source,
                                                              ServerRegion desired) {
    // Either Asian region selects lobbies of both; any other region needs an exact match. With
    // ASIA desired, a CNMAIN lobby stays and a Global one is dropped.
    const bool asian = desired == ServerRegion::CNMAIN || desired == ServerRegion::ASIA;
    std::vector<TrackedLobby> kept;
    for (const TrackedLobby& lobby : source) {
        const bool keep = asian ? (lobby.Region == ServerRegion::CNMAIN || lobby.Region == ServerRegion::ASIA)
                                : lobby.Region == desired;
        if (keep) kept.push_back(lobby);
    }
    if (kept.size() != source.size())
        LogHelper::Debug("After filtering the ones that are not in our Region '" +
                         std::string(ServerRegionName(desired)) + "', we have " + std::to_string(kept.size()) +
                         " lobbies left");
    return kept;
}

std::vector<TrackedLobby> LobbyRegionSetting::GetLobbiesInCurrentSelectedRegion() const {
    // A named empty list lets both branches of the conditional yield a reference, so the browser's
    // list is not copied before filtering.
    static const std::vector<TrackedLobby> none;
    return LobbiesInRegion(services_.browser ? services_.browser->RecentLobbyListings() : none, StoredRegion());
}

}  // namespace scrivora
