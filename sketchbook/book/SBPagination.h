#pragma once
// SB: sketchbook.
// Splits a list of sketchbook entries into pages of PageCapacity: keeps the current page,
// shows the counter and the arrow buttons, and tells its owner which index range
// [first, end) to show. It knows nothing of what the entries are. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

class SBPagination final : public platform::Component {
public:
    using PageChanged = Callback<void(std::int32_t first, std::int32_t end)>;

    platform::Handle<platform::SceneObject> LeftButton, RightButton;
    platform::Handle<platform::Label> PageCounter;
    // Entries per page; at least 1 (a smaller value is taken as 1).
    std::int32_t PageCapacity = 12;

    // Takes the count and the owner's callback and recomputes the pages. Calls back only
    // when it had to go to page 0 (no entries or the first set-up); otherwise the owner
    // calls SetPage or ReloadCurrentPage itself.
    void SetUp(std::int32_t totalNum, PageChanged onPageChanged);
    void SetPage(std::int32_t page);
    void Right();
    void Left();
    void LastPage() { SetPage(totalPages - 1); }
    void ReloadCurrentPage() { SetPage(currentPage); }

    bool LeftPossible() const { return currentPage > 0; }
    bool RightPossible() const { return currentPage < totalPages - 1; }
    std::int32_t CurrentPage() const { return currentPage; }
    std::int32_t TotalPages() const { return totalPages; }
    // "<b><size=48>{page}</size></b><size=36>/{pages}</size>", pages shown as 1 below 2.
    std::string CounterText() const;

private:
    std::int32_t Capacity() const { return PageCapacity < 1 ? 1 : PageCapacity; }
    void Refresh();

    std::int32_t totalPages = 0;
    std::int32_t currentPage = -1;
    std::int32_t totalEntries = 0;
    PageChanged pageChanged;
};

}  // namespace scrivora
