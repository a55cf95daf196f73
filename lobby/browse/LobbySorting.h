#pragma once
// The lobby browser's three sort controls (minimum trust, player count, draw time). One is
// active at a time and shows an arrow; pressing a control flips its switch, makes it the
// active one and sorts opposite to the switch's state, so pressing the active control again
// reverses the order. The manager sorts every list the browser's filters produce before the
// browser builds its entries. The sort is not stable: equal keys keep no defined order.
#include <functional>
#include <memory>
#include <vector>

#include "lobby/LobbyModels.h"
#include "lobby/browse/LobbyBrowserHook.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/toggles/ToggleClick.h"

namespace scrivora {

// A sorter of lobby records (the browser's generic sorter over TrackedLobby).
class LobbySorter {
public:
    virtual ~LobbySorter() = default;
    // Sorts in place and returns the same list.
    virtual std::vector<TrackedLobby>& Sorter(std::vector<TrackedLobby>& listings, bool isAscending) = 0;
};

class MinTrustLobbySorter final : public LobbySorter {
public:
    std::vector<TrackedLobby>& Sorter(std::vector<TrackedLobby>& listings, bool isAscending) override;
};
class PlayerCountLobbySorter final : public LobbySorter {
public:
    std::vector<TrackedLobby>& Sorter(std::vector<TrackedLobby>& listings, bool isAscending) override;
};
class DrawTimeLobbySorter final : public LobbySorter {
public:
    std::vector<TrackedLobby>& Sorter(std::vector<TrackedLobby>& listings, bool isAscending) override;
};

class SortingControl;

class SortingManager : public platform::Component {
public:
    virtual void ApplySorting(std::vector<TrackedLobby> lobbies) = 0;
    virtual void SetSorter(SortingControl* control) = 0;
};

class SortingControl final : public platform::Component {
public:
    SortingManager* sortingManager = nullptr;
    platform::Handle<platform::SceneObject> AscendingIndicator, DescendingIndicator;
    platform::Handle<ToggleClick> ToggleSwitchButton;
    // The switch's button: a click flips the switch, then reports to the manager.
    platform::Handle<platform::Button> SwitchButton;
    bool IsActive = false;
    bool IsAscending = false;

    void Init(SortingManager* manager) { sortingManager = manager; }
    void ToggleSwitch();
    void SetActive(bool active);
    void Refresh();
    // Clicks the switch's button, exactly as a user would.
    void ForceButtonToggle();

protected:
    void OnStarted() override;

private:
    bool wired_ = false;
};

class LobbySortingManager final : public SortingManager {
public:
    using SorterFunc = Callback<std::vector<TrackedLobby>&(std::vector<TrackedLobby>&, bool)>;

    explicit LobbySortingManager(ILobbyBrowser* browser) : LobbyList(browser) {}

    ILobbyBrowser* LobbyList;
    platform::Handle<SortingControl> MinTrustSortingControl, PlayerSortingControl, DrawTimeSortingControl;

    void ApplySorting(std::vector<TrackedLobby> lobbies) override;
    void SetSorter(SortingControl* control) override;
    // Sorts a copy with the chosen sorter (unchanged before the first choice).
    std::vector<TrackedLobby> Sorted(std::vector<TrackedLobby> lobbies) const;
    bool HasSorter() const { return static_cast<bool>(currentSorterFunc); }
    bool IsAscending() const { return isAscending; }

protected:
    void OnStarted() override;

private:
    std::shared_ptr<LobbySorter> sorter_;
    SorterFunc currentSorterFunc;
    bool isAscending = false;
};

}  // namespace scrivora
