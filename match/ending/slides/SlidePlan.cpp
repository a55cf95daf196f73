// Plans the accolade slides apart from their objects: pictures per player, business cards and phone
// pages.
#include "match/ending/slides/SlidePlan.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Turns the ending's entries into plain plans and moves the phone's picture strip, without
// touching scene objects. The two Plan functions keep no state and hand back indices into the
// caller's list, so a plan holds only while that list keeps its order. SlideStrip does keep state:
// SetUp fixes the geometry, Next and Prev choose a picture and set a target through SlideTo, and
// the offset then moves only in Step.
int PicturesPerPlayer(std::size_t entries) {
    if (entries <= 4) return 10;
    if (entries <= 6) return 4;
    if (entries <= 10) return 3;
    return 2;
}

std::vector<DesktopSlideEntry> PlanDesktopSlides(
    const std::vector<EndingPlayerInfo>& entries,
    const std::function<std::optional<SlidePlayer>(const std::string& id)>& findPlayer) {
    std::vector<DesktopSlideEntry> plan;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EndingPlayerInfo& e = entries[i];
        if (e.Disconnected && e.AccoladeID == AccoladeEnum::None) {
            LogHelper::Debug("Skipping accolade for disconnected player ID " + e.PlayerId);
            continue;
        }
        if (e.StreamerService != Platform::None) continue;
        std::optional<SlidePlayer> player = findPlayer ? findPlayer(e.PlayerId) : std::nullopt;
        if (!player) {
            LogHelper::Warn("Skipping missing player with ID " + e.PlayerId);
            continue;
        }
        DesktopSlideEntry slide;
        slide.entry = i;
        slide.card = e.AccoladeID != AccoladeEnum::None;
        // The nick is read before the next line moves the player out of the optional. The number
        // is the place in the full list, so with entry 1 skipped the names run [0], [2].
        slide.cardName = "[" + std::to_string(i) + "] - " + player->nick;
        slide.player = std::move(*player);
        plan.push_back(std::move(slide));
    }
    return plan;
}

std::vector<std::size_t> PlanPhonePages(const std::vector<EndingPlayerInfo>& entries) {
    std::vector<std::size_t> pages;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].Disconnected && entries[i].AccoladeID != AccoladeEnum::None) pages.push_back(i);
    return pages;
}

std::optional<StillPageLayout> StillLayoutFor(int items) {
    switch (items) {
        case 3: return StillPageLayout{60, 20.0f};
        case 2: return StillPageLayout{200, 80.0f};
        case 1: return StillPageLayout{400, std::nullopt};
        default: return std::nullopt;
    }
}

void SlideStrip::SetUp(int count, float width, float spacing) {
    count_ = std::max(0, count);
    // Three pictures of 300 with 20 between them give a host of 940, a start offset of 470 - 150 =
    // 320 and a step of -320, so the pictures rest at 320, 0 and -320.
    hostWidth_ = width * static_cast<float>(count_) + spacing * static_cast<float>(std::max(0, count_ - 1));
    current_ = 0;
    zeroedX_ = hostWidth_ / 2 - width / 2;
    stepSize_ = -(width + spacing);
    x_ = zeroedX_;
    sliding_ = false;
}

bool SlideStrip::Next() {
    // With no pictures this reads 0 >= -1, so an empty strip stays put.
    if (current_ >= count_ - 1) return false;
    ++current_;
    // The target comes from the index and not from x_, so a press during a slide still ends
    // exactly on a picture.
    SlideTo(zeroedX_ + stepSize_ * static_cast<float>(current_));
    return true;
}

bool SlideStrip::Prev() {
    if (current_ <= 0) return false;
    --current_;
    SlideTo(zeroedX_ + stepSize_ * static_cast<float>(current_));
    return true;
}

void SlideStrip::SlideTo(float to) {
    from_ = x_;
    to_ = to;
    elapsed_ = 0;
    sliding_ = true;
}

void SlideStrip::Step(float seconds) {
    if (!sliding_) return;
    elapsed_ += std::max(0.0f, seconds);
    if (elapsed_ < kSlideTime) {
        const float t = std::clamp(EasingFunction::EaseInOutCirc(0, 1, elapsed_ / kSlideTime), 0.0f, 1.0f);
        x_ = from_ + (to_ - from_) * t;
        return;
    }
    x_ = to_;
    sliding_ = false;
}

}  // namespace scrivora
