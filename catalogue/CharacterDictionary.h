#pragma once
// One client's view of the character catalogue: the shared lookup tables, the stable free
// character of a user name (cached per name), and the skeleton data of characters loaded
// on demand through the content-loading service. A few fallback characters are preloaded
// at start (retried once a second of real time until all are in), so a placeholder can
// always be drawn; IsInitialised tells when they are. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "catalogue/CharacterCatalogue.h"
#include "catalogue/ContentLoading.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class CharacterDictionary {
public:
    using OnComplete = std::function<void(std::shared_ptr<const SkeletonData>)>;
    using OnFailed = std::function<void()>;
    static constexpr const char* RIRAVE_ID = CharacterCatalogue::RIRAVE_ID;

    CharacterDictionary(std::shared_ptr<const CharacterCatalogue> catalogue, IContentLoader& content);
    ~CharacterDictionary();
    CharacterDictionary(const CharacterDictionary&) = delete;
    CharacterDictionary& operator=(const CharacterDictionary&) = delete;

    // Start-up: keeps the special head and starts the fallback preload on `owner` (its
    // steps stop with it). A second call restarts the step, which ends at once when the
    // fallbacks are in.
    void Start(platform::Component& owner, std::string gu355Head = {});

    const CharacterCatalogue& Catalogue() const { return *catalogue_; }
    const std::shared_ptr<const CharacterCatalogue>& SharedCatalogue() const { return catalogue_; }
    bool IsInitialised() const { return isInitialised_; }
    const std::string& GU355s_Head() const { return gu355Head_; }

    const CharacterObject* SafeRetrieve(std::string_view id) const { return catalogue_->SafeRetrieve(id); }
    const CharacterObject* GetRandomCharacterObject() const { return catalogue_->GetRandomCharacterObject(); }
    const CharacterObject* GetRandomFreeBaseChar() const { return catalogue_->GetRandomFreeBaseChar(); }
    const CharacterObject* GetFreeCharFromUsername(const std::string& name);

    // Exactly one of the two callbacks runs, at once or later on the main thread.
    void LoadSkeletonDataAssetAsync(const CharacterObject* character, OnComplete onComplete, OnFailed onFailed = {});
    // Releases the entry's loaded skeleton data (the preloaded fallbacks stay).
    void UnloadSkeletonDataAsset(const CharacterObject* character);

    // For tests and diagnostics.
    std::size_t PreloadedFallbackCount() const { return fallbackSkeletons_.size(); }
    std::size_t RunningLoadCount() const { return handles_.size(); }
    // Expires with the dictionary: a scene object that may outlive it checks this first.
    std::weak_ptr<const void> Lifetime() const { return alive_; }
    std::shared_ptr<const SkeletonData> FallbackSkeleton(const CharacterObject* character) const;
    // The preloaded fallbacks in the order their loads completed (placeholders pick by index).
    const std::pair<const CharacterObject*, std::shared_ptr<const SkeletonData>>& PreloadedFallbackAt(
        std::size_t index) const {
        return fallbackSkeletons_.at(index);
    }

private:
    platform::TimedStep PreloadFallbacks();
    void PreloadPass();
    void StartLoad(const CharacterObject* character, SkeletonLoad::Completion completion);
    void OnFallbackLoaded(SkeletonLoad& load);
    void ContinueAfterLocations(const CharacterObject* character, const ResourceLocationsAnswer& answer,
                                OnComplete onComplete, OnFailed onFailed);
    void ContinueAfterSize(const CharacterObject* character, const DownloadSizeAnswer& answer, OnComplete onComplete,
                           OnFailed onFailed);
    SkeletonLoad::Completion LoadCompletion(const CharacterObject* character, OnComplete onComplete, OnFailed onFailed);

    std::shared_ptr<const CharacterCatalogue> catalogue_;
    IContentLoader& content_;
    std::string gu355Head_;
    std::unordered_map<std::string, const CharacterObject*> nameToFreeChar_;
    std::unordered_map<const CharacterObject*, std::shared_ptr<SkeletonLoad>> handles_;
    // Completion order, as the fallbacks arrive.
    std::vector<std::pair<const CharacterObject*, std::shared_ptr<const SkeletonData>>> fallbackSkeletons_;
    std::unordered_map<const CharacterObject*, std::shared_ptr<SkeletonLoad>> loaded_;
    bool isInitialised_ = false;
    platform::StepHandle preload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
