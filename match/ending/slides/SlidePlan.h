#pragma once
// The accolade slides' choices, apart from their scene objects: how many pictures each
// player shows on desktop, which entries get a business card and pictures (desktop) or a
// page (phones), the still page's spacing when the content is too short to scroll, and
// the phone's sliding picture strip (its geometry, arrows and eased slide).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/ending/EndingPlayerInfo.h"

namespace scrivora {

// 10 for up to 4 entries, 4 for 5 or 6, 3 for 7 to 10, 2 from 11 on.
int PicturesPerPlayer(std::size_t entries);

// What the slides know of an entry's player (none: not among the spawned players).
struct SlidePlayer {
    std::string nick;  // display-safe
    std::uint8_t playerIndex = 0;
    bool isLocal = false;
    std::string character;
};

struct DesktopSlideEntry {
    std::size_t entry = 0;
    bool card = false;     // the entry has an accolade: a business card before its pictures
    std::string cardName;  // "[i] - nick"
    SlidePlayer player;
};

// Desktop, in list order: a disconnected entry without accolade, an audience entry and a
// player that cannot be found are left out (logged); every other gets its pictures, and a
// card first when it has an accolade.
std::vector<DesktopSlideEntry> PlanDesktopSlides(
    const std::vector<EndingPlayerInfo>& entries,
    const std::function<std::optional<SlidePlayer>(const std::string& id)>& findPlayer);

// Phones: the entries that are connected and have an accolade, in list order.
std::vector<std::size_t> PlanPhonePages(const std::vector<EndingPlayerInfo>& entries);

// The still page's layout for a content of `items` (fewer than 4): top padding and
// spacing, or nothing to change (0 items).
struct StillPageLayout {
    float paddingTop = 0;
    std::optional<float> spacing;  // unchanged when empty
};
std::optional<StillPageLayout> StillLayoutFor(int items);

// The phone's strip of `count` pictures `width` wide with `spacing` between them: the
// host is centred on the current picture; Next and Prev ease it one step over SlideTime
// (ease-in-out circ), a new slide starting from where the running one is.
class SlideStrip {
public:
    static constexpr float kSlideTime = 0.2f;

    void SetUp(int count, float width, float spacing);
    // False (and nothing moves) at the last / first picture.
    bool Next();
    bool Prev();
    // Advances a running slide by `seconds` of game time.
    void Step(float seconds);

    float X() const { return x_; }
    float HostWidth() const { return hostWidth_; }
    float ZeroedX() const { return zeroedX_; }
    float StepSize() const { return stepSize_; }
    int Current() const { return current_; }
    int Count() const { return count_; }
    bool Sliding() const { return sliding_; }
    bool PrevArrowShown() const { return current_ > 0; }
    bool NextArrowShown() const { return current_ >= 0 && current_ < count_ - 1; }

private:
    void SlideTo(float to);

    int count_ = 0, current_ = 0;
    float hostWidth_ = 0, zeroedX_ = 0, stepSize_ = 0, x_ = 0;
    bool sliding_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0;
};

}  // namespace scrivora
