// ConMod: content moderation. Covers another player's drawing until the player accepts it, while
// image moderation applies.
#include "match/moderation/ConModDrawing.h"

#include <algorithm>
#include <iterator>

#include "core/GlobalVars.h"
#include "match/MatchContext.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/moderation/ModerationApplies.h"
#include "match/moderation/ModerationStore.h"

namespace scrivora {

// Decides after each hand-over of lines whether a drawing is shown or covered. Take updates the
// stored copy and the key, then Apply picks the outcome from the safety options, the re-block
// state, an optional decency verdict and the manager's accepted keys. Accepting a drawing records
// its key with the manager, whose event makes other covered elements compare their own key and
// uncover themselves. The skipAutoBlock_ flag carries an acceptance over to later hand-overs.
ConModDrawing::ConModDrawing(MatchContext& match) : match_(match) {}
// The header only forward-declares DecencyJudge, and destroying the unique_ptr needs the complete
// type, so the destructor is defined here.
ConModDrawing::~ConModDrawing() = default;

void ConModDrawing::OnCreated() {
    if (GlobalVars::IsMobile()) return;
    ContentModerationManager* manager = Manager();
    if (manager == nullptr) return;
    listenedManager_ = manager;
    greenlitSub_ = manager->OnGreenlitImagesChanged.Subscribe([this] { CheckImageAgain(); });
}

void ConModDrawing::OnDestroyed() {
    // Unsubscribes from the manager that was subscribed to, as the store may hold another one or
    // none by now.
    if (auto* manager = listenedManager_.Get(); manager && greenlitSub_ != 0)
        manager->OnGreenlitImagesChanged.Unsubscribe(greenlitSub_);
    greenlitSub_ = 0;
}

void ConModDrawing::OnDisabled() {
    // Hiding the element under the pointer would otherwise leave its drawing open in the panel.
    if (hasFocus_) HoverExit();
}

ContentModerationManager* ConModDrawing::Manager() const { return match_.Moderation().Manager(); }

platform::SceneObject* ConModDrawing::RelevantContainer() const {
    if (lastImageIsPixelArt_ || !LineContainer) return PixelArtContainer.Get();
    return LineContainer.Get();
}

void ConModDrawing::ShowReblock(bool show) {
    if (auto* control = ReblockListener.Get()) control->SetActive(show);
}

void ConModDrawing::SetSign(bool hover) {
    if (auto* sign = WarningSign.Get()) sign->SetSprite(hover ? OnHover : OutHover);
}

void ConModDrawing::SetLines(const std::vector<LineInformation>& lines, bool forceBlockImage) {
    if (lines.empty()) return;
    Take(lines, true);
    Apply(forceBlockImage);
}

void ConModDrawing::AddLines(std::span<const LineInformation> lines, bool forceBlockImage) {
    if (lines.empty()) return;
    Take(lines, false);
    Apply(forceBlockImage);
}

void ConModDrawing::Take(std::span<const LineInformation> lines, bool replace) {
    replace = replace || !hasStored_;
    // Key and copies are taken before stored_ changes: the lines may be stored_'s own.
    if (replace) key_.Reset();
    // The key is built from the caller's line objects, not from the copies made below.
    key_.Add(lines);
    const bool pixelArt = std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.IsPA(); });
    std::vector<LineInformation> copies(lines.begin(), lines.end());
    if (replace) {
        stored_.clear();  // keeps its room, so the appends after a replace do not reallocate
        lastImageIsPixelArt_ = pixelArt;
        restartJudge_ = true;
    } else {
        // One pixel line makes the whole drawing pixel art until it is replaced, so ordinary lines
        // added later do not switch the container.
        lastImageIsPixelArt_ = lastImageIsPixelArt_ || pixelArt;
    }
    stored_.insert(stored_.end(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    hasStored_ = true;
}

std::optional<bool> ConModDrawing::JudgeDecent(const ModerationStore& store) {
    if (!store.decencyJudge) {
        if (!store.decencyCheck) return std::nullopt;
        return store.decencyCheck(stored_);
    }
    if (!judge_) {
        judge_ = store.decencyJudge();
        restartJudge_ = true;
        if (!judge_) return std::nullopt;
    }
    const std::span<const LineInformation> all(stored_);
    // The judge may lag behind, since Apply often returns without asking it. With 10 lines judged
    // and 13 stored, Append gets the last 3; after a replace it starts again, because judged_ then
    // counts lines of the old drawing.
    if (restartJudge_) judge_->Restart(all);
    else if (judged_ < all.size())
        judge_->Append(all.subspan(judged_));
    restartJudge_ = false;
    judged_ = all.size();
    return judge_->Decent();
}

void ConModDrawing::Apply(bool forceBlockImage) {
    // Chosen before any outcome below, because blocking and unblocking both switch this object.
    pixelArtCanvas_ = RelevantContainer() == PixelArtContainer.Get() ? PixelArtCanvas : nullptr;
    ShowReblock(false);
    if (!ImageModerationApplies(match_.Safety())) {
        UnblockDrawing();
        return;
    }
    // Comes before the key test, so a re-block hides a drawing whose key is still accepted.
    if (forceBlockImage) {
        BlockDrawing();
        return;
    }
    ContentModerationManager* manager = Manager();
    // An accepted drawing that changed has a new key, and the key test alone would cover it again.
    // It stays as it is without the classifier or without a verdict; a decent verdict accepts the
    // new key, and any other falls through to the key test.
    if (skipAutoBlock_) {
        if (!isBlocked_) ReenableReblock();
        if (!match_.Safety().UseShowStopperAI()) return;
        const std::optional<bool> decent = JudgeDecent(match_.Moderation());
        if (!decent) return;
        if (*decent) {
            UnblockDrawing();
            return;
        }
        skipAutoBlock_ = false;
    }
    if (manager == nullptr || !manager->IsImageKeyGreenlit(key_.Value())) {
        BlockDrawing();
        // The pointer is still on the element, so the panel is shown again with the new lines.
        // HoverEnter needs isBlocked_, which BlockDrawing has just set.
        if (hasFocus_) HoverEnter();
    } else {
        UnblockDrawing();
    }
}

void ConModDrawing::BlockDrawing() {
    isBlocked_ = true;
    if (lastImageIsPixelArt_ && pixelArtCanvas_) pixelArtCanvas_->SetActive(false);
    else if (auto* container = RelevantContainer())
        container->SetActive(false);
    if (auto* sign = WarningSign.Get()) sign->Object().SetActive(true);
    SetSign(false);
}

void ConModDrawing::UnblockDrawing() {
    // Must run first: it clears isBlocked_, so the event raised by the greenlight below finds this
    // element already released and CheckImageAgain returns. It also clears skipAutoBlock_, which
    // ReenableReblock sets again at the end.
    Disable(true);
    if (GlobalVars::IsMobile()) return;
    if (auto* manager = Manager(); manager && hasStored_) manager->GreenLightImageKey(key_.Value());
    ReenableReblock();
}

void ConModDrawing::ReenableReblock() {
    if (!EnableReblock) return;
    ShowReblock(true);
    skipAutoBlock_ = true;
}

void ConModDrawing::Disable(bool reenableContainer) {
    if (GlobalVars::IsMobile()) return;
    if (reenableContainer) {
        if (auto* canvas = pixelArtCanvas_.Get()) canvas->SetActive(true);
        if (auto* container = RelevantContainer()) container->SetActive(true);
    }
    isBlocked_ = false;
    skipAutoBlock_ = false;
    if (auto* sign = WarningSign.Get()) sign->Object().SetActive(false);
    SetSign(false);
    // Passing true also drops the spawned strokes, while HoverExit passes false and only hides the
    // panel.
    if (auto* manager = Manager()) manager->ExitModeratedControl(true);
    hasFocus_ = false;
}

void ConModDrawing::ReblockDrawing() {
    skipAutoBlock_ = false;
    if (hasStored_) Apply(true);
}

void ConModDrawing::ResetReblock() {
    skipAutoBlock_ = false;
    ShowReblock(false);
}

void ConModDrawing::HoverEnter() {
    if (!isBlocked_) return;
    hasFocus_ = true;
    if (auto* manager = Manager()) manager->ShowModerateImage(stored_);
    SetSign(true);
}

void ConModDrawing::HoverExit() {
    if (!isBlocked_) return;
    hasFocus_ = false;
    if (auto* manager = Manager()) manager->ExitModeratedControl(false);
    SetSign(false);
}

void ConModDrawing::CheckImageAgain() {
    // Runs on every accepted image. Unblocking raises the event again, but each element leaves the
    // blocked state first, so the nesting ends.
    if (!isBlocked_ || !hasStored_) return;
    ContentModerationManager* manager = Manager();
    if (manager != nullptr && manager->IsImageKeyGreenlit(key_.Value())) UnblockDrawing();
}

}  // namespace scrivora
