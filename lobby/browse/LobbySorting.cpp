// The lobby browser's sort controls; lobbies with equal keys have no defined order.
#include "lobby/browse/LobbySorting.h"

#include <algorithm>

namespace scrivora {
namespace {

// Shared by the three sorters below, which differ only in the key they read. It sorts the caller's
// vector in place and returns that same vector.
template <typename Key>
std::vector<TrackedLobby>& SortBy(std::vector<TrackedLobby>& listings, bool isAscending, Key key) {
    // Not stable by design: lobbies with equal keys have no defined order.
    std::sort(listings.begin(), listings.end(), [&](const TrackedLobby& a, const TrackedLobby& b) {
        // Descending swaps the operands instead of negating the result. A negated comparison would
        // be true for equal keys, which std::sort does not allow.
        return isAscending ? key(a) < key(b) : key(b) < key(a);
    });
    return listings;
}

}  // namespace

std::vector<TrackedLobby>& MinTrustLobbySorter::Sorter(std::vector<TrackedLobby>& listings, bool isAscending) {
    return SortBy(listings, isAscending, [](const TrackedLobby& l) { return l.MinTrust; });
}

std::vector<TrackedLobby>& PlayerCountLobbySorter::Sorter(std::vector<TrackedLobby>& listings, bool isAscending) {
    return SortBy(listings, isAscending, [](const TrackedLobby& l) { return l.PlayerCountAccordingToHost; });
}

std::vector<TrackedLobby>& DrawTimeLobbySorter::Sorter(std::vector<TrackedLobby>& listings, bool isAscending) {
    return SortBy(listings, isAscending, [](const TrackedLobby& l) { return l.DrawTime; });
}

// ---- control

void SortingControl::OnStarted() {
    // Also reached through ForceButtonToggle, so the flag keeps the wiring to a single run.
    if (wired_) return;
    wired_ = true;
    if (auto* button = SwitchButton.Get())
        button->SetOnlyListener([this] {
            // The switch flips before ToggleSwitch reads its Toggled state; the other way round,
            // the direction would lag one click behind.
            if (auto* sw = ToggleSwitchButton.Get()) sw->Toggle();
            ToggleSwitch();
        });
}

void SortingControl::ToggleSwitch() {
    // Toggled means descending; an untoggled or absent switch means ascending.
    IsAscending = !(ToggleSwitchButton && ToggleSwitchButton->Toggled);
    if (sortingManager) sortingManager->SetSorter(this);
}

// Leaves IsAscending alone, so a deactivated control keeps its direction and merely hides both
// indicators.
void SortingControl::SetActive(bool active) {
    IsActive = active;
    Refresh();
}

void SortingControl::Refresh() {
    if (auto* up = AscendingIndicator.Get()) up->SetActive(IsActive && IsAscending);
    if (auto* down = DescendingIndicator.Get()) down->SetActive(IsActive && !IsAscending);
}

void SortingControl::ForceButtonToggle() {
    OnStarted();  // the manager may start first
    // Goes through the button's own event, so a forced toggle takes the same path as a click.
    if (auto* button = SwitchButton.Get()) button->onClick.Invoke();
}

// ---- manager

void LobbySortingManager::OnStarted() {
    // The controls are initialised with this manager before the forced click, because that click
    // has to reach SetSorter. The list therefore starts out sorted by player count.
    for (auto* control : {MinTrustSortingControl.Get(), PlayerSortingControl.Get(), DrawTimeSortingControl.Get()})
        if (control) control->Init(this);
    if (auto* player = PlayerSortingControl.Get()) player->ForceButtonToggle();
}

std::vector<TrackedLobby> LobbySortingManager::Sorted(std::vector<TrackedLobby> lobbies) const {
    // Until a control has been chosen there is no sorter, and the list keeps its order.
    if (currentSorterFunc) currentSorterFunc(lobbies, isAscending);
    return lobbies;
}

void LobbySortingManager::ApplySorting(std::vector<TrackedLobby> lobbies) {
    lobbies = Sorted(std::move(lobbies));
    if (LobbyList) LobbyList->CreateLobbyEntries(lobbies);
}

// Makes the control the active one, adopts its direction and has the browser filter again, which
// brings the lobbies back through ApplySorting. The sorter is picked by comparing the control with
// the three known handles.
void LobbySortingManager::SetSorter(SortingControl* control) {
    if (!control) return;
    control->IsActive = true;
    isAscending = control->IsAscending;
    control->Refresh();
    std::shared_ptr<LobbySorter> sorter;
    if (control == MinTrustSortingControl.Get()) sorter = std::make_shared<MinTrustLobbySorter>();
    else if (control == PlayerSortingControl.Get())
        sorter = std::make_shared<PlayerCountLobbySorter>();
    else if (control == DrawTimeSortingControl.Get())
        sorter = std::make_shared<DrawTimeLobbySorter>();
    if (sorter) {
        sorter_ = sorter;
        // The lambda shares ownership of the sorter, so the stored function stays valid on its
        // own.
        currentSorterFunc = [sorter](std::vector<TrackedLobby>& list, bool ascending) -> std::vector<TrackedLobby>& {
            return sorter->Sorter(list, ascending);
        };
        // One control is active at a time. SetActive only redraws indicators and does not call
        // back into SetSorter.
        for (auto* other : {MinTrustSortingControl.Get(), PlayerSortingControl.Get(), DrawTimeSortingControl.Get()})
            if (other && other != control) other->SetActive(false);
    }
    if (LobbyList) LobbyList->ApplyFiltersThroughManager();
}

}  // namespace scrivora
