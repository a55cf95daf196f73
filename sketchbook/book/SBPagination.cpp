// SB: sketchbook. Splits the entries into pages, with the counter and arrow buttons.
#include "sketchbook/book/SBPagination.h"

#include <algorithm>
#include <cmath>

namespace scrivora {

// Turns an entry count into a page count, keeps the page index inside it and hands the owner the
// index range to show. SetPage does the work: Left, Right and the header's helpers go through it,
// and it refreshes the arrows and the counter before it calls back. SetUp keeps the page across a
// new count and just refreshes, unless no valid page is left.
void SBPagination::SetUp(std::int32_t totalNum, PageChanged onPageChanged) {
    pageChanged = std::move(onPageChanged);
    totalEntries = std::max<std::int32_t>(totalNum, 0);
    totalPages =
        static_cast<std::int32_t>(std::ceil(static_cast<float>(totalEntries) / static_cast<float>(Capacity())));
    // Going from 25 to 24 entries at 12 a page moves index 2 back to 1; no entries give a negative
    // index, so page 0 is set below.
    if (currentPage >= totalPages) currentPage = std::min(totalPages - 1, currentPage - 1);
    if (currentPage < 0) {
        SetPage(0);
    } else {
        Refresh();
    }
}

void SBPagination::SetPage(std::int32_t page) {
    currentPage = (totalPages < 1 || page < 0) ? 0 : std::min(page, totalPages - 1);
    Refresh();
    const std::int32_t capacity = Capacity();
    const std::int32_t first = currentPage * capacity;
    std::int32_t end = (currentPage + 1) * capacity;
    // A part-filled last page ends early: 25 entries at 12 a page give index 2 the range 24 to 25.
    if (currentPage == totalPages - 1 && totalEntries % capacity != 0) end = first + totalEntries % capacity;
    end = std::min(end, totalEntries);
    if (pageChanged) pageChanged(std::min(first, end), end);
}

void SBPagination::Right() {
    if (RightPossible()) SetPage(currentPage + 1);
}

void SBPagination::Left() {
    if (LeftPossible()) SetPage(currentPage - 1);
}

std::string SBPagination::CounterText() const {
    const std::int32_t pages = totalPages < 2 ? 1 : totalPages;
    return "<b><size=48>" + std::to_string(currentPage + 1) + "</size></b><size=36>/" + std::to_string(pages) +
           "</size>";
}

void SBPagination::Refresh() {
    if (auto* left = LeftButton.Get()) left->SetActive(LeftPossible());
    if (auto* right = RightButton.Get()) right->SetActive(RightPossible());
    if (auto* counter = PageCounter.Get()) counter->SetText(CounterText());
}

}  // namespace scrivora
