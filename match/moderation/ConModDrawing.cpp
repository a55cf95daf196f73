#include "match/moderation/ConModDrawing.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/moderation/DrawingKey.h"
#include "match/moderation/ModerationApplies.h"

namespace scrivora {

void ConModDrawing::OnCreated() {
    if (GlobalVars::IsMobile()) return;
    ContentModerationManager* manager = ContentModerationManager::Instance();
    if (manager == nullptr) return;
    listenedManager_ = manager;
    greenlitSub_ = manager->OnGreenlitImagesChanged.Subscribe([this] { CheckImageAgain(); });
}

void ConModDrawing::OnDestroyed() {
    if (auto* manager = listenedManager_.Get(); manager && greenlitSub_ != 0)
        manager->OnGreenlitImagesChanged.Unsubscribe(greenlitSub_);
    greenlitSub_ = 0;
}

void ConModDrawing::OnDisabled() {
    if (hasFocus_) HoverExit();
}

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
    stored_ = lines;
    storedKey_ = DrawingKey(lines);
    hasStored_ = true;
    Apply(forceBlockImage);
}

void ConModDrawing::Apply(bool forceBlockImage) {
    lastImageIsPixelArt_ = std::any_of(stored_.begin(), stored_.end(), [](const auto& l) { return l.IsPA(); });
    pixelArtCanvas_ = RelevantContainer() == PixelArtContainer.Get() ? PixelArtCanvas : nullptr;
    ShowReblock(false);
    if (!ImageModerationApplies()) {
        UnblockDrawing();
        return;
    }
    if (forceBlockImage) {
        BlockDrawing();
        return;
    }
    ContentModerationManager* manager = ContentModerationManager::Instance();
    if (skipAutoBlock_) {
        if (!isBlocked_) ReenableReblock();
        MatchContext* match = MatchContext::TryCurrent();
        const auto& decent = match != nullptr ? match->Moderation().decencyCheck : ModerationStore::DecencyCheck{};
        if (match == nullptr || !match->Safety().UseShowStopperAI() || !decent) return;
        if (decent(stored_)) {
            UnblockDrawing();
            return;
        }
        skipAutoBlock_ = false;
    }
    if (manager == nullptr || !manager->IsImageKeyGreenlit(storedKey_)) {
        BlockDrawing();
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
    Disable(true);
    if (GlobalVars::IsMobile()) return;
    if (auto* manager = ContentModerationManager::Instance(); manager && hasStored_)
        manager->GreenLightImageKey(storedKey_);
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
    if (auto* manager = ContentModerationManager::Instance()) manager->ExitModeratedControl(true);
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
    if (auto* manager = ContentModerationManager::Instance()) manager->ShowModerateImage(stored_);
    SetSign(true);
}

void ConModDrawing::HoverExit() {
    if (!isBlocked_) return;
    hasFocus_ = false;
    if (auto* manager = ContentModerationManager::Instance()) manager->ExitModeratedControl(false);
    SetSign(false);
}

void ConModDrawing::CheckImageAgain() {
    if (!isBlocked_ || !hasStored_) return;
    ContentModerationManager* manager = ContentModerationManager::Instance();
    if (manager != nullptr && manager->IsImageKeyGreenlit(storedKey_)) UnblockDrawing();
}

}  // namespace scrivora
