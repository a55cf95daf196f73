// One client's catalogue view: free characters by user name, fallback skeletons, and content that
// is never downloaded from here.
#include "catalogue/CharacterDictionary.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Loads character skeletons through the content loader and keeps track of them. Fallback
// characters are fetched by a step that retries once a second until all are in fallbackSkeletons_.
// Other requests run as a chain of callbacks: resource location, download size, then the load
// itself. handles_ holds loads not yet taken over, loaded_ those that succeeded and can be
// released. Each delayed callback holds a weak pointer to alive_ and does nothing once the
// dictionary is gone.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

std::string Prefix(const CharacterObject* character) { return "[Character Dictionary][" + character->Name + "]"; }

}  // namespace

CharacterDictionary::CharacterDictionary(std::shared_ptr<const CharacterCatalogue> catalogue, IContentLoader& content)
    : catalogue_(std::move(catalogue)), content_(content) {}

// The step works on this object's members, so it must not outlive them.
CharacterDictionary::~CharacterDictionary() { preload_.Stop(); }

void CharacterDictionary::Start(platform::Component& owner, std::string gu355Head) {
    gu355Head_ = std::move(gu355Head);
    // Nothing to preload: a placeholder is as ready as it will ever be.
    if (catalogue_->FallbackCharacters().empty()) isInitialised_ = true;
    // Stops an earlier step first, so a second Start doesn't leave two loops running.
    preload_.Stop();
    preload_ = owner.StartStep(PreloadFallbacks());
}

const CharacterObject* CharacterDictionary::GetFreeCharFromUsername(const std::string& name) {
    if (const auto it = nameToFreeChar_.find(name); it != nameToFreeChar_.end()) return it->second;
    const CharacterObject* entry = catalogue_->FreeCharFor(name);
    // Null isn't cached, so a catalogue without free entries logs its error on each call.
    if (entry != nullptr) nameToFreeChar_[name] = entry;
    return entry;
}

std::shared_ptr<const SkeletonData> CharacterDictionary::FallbackSkeleton(const CharacterObject* character) const {
    for (const auto& [entry, data] : fallbackSkeletons_)
        if (entry == character) return data;
    return nullptr;
}

// Ends when OnFallbackLoaded sets isInitialised_; until then each pass retries what is missing.
// With no fallback characters the flag is set in Start and the loop body never runs.
platform::TimedStep CharacterDictionary::PreloadFallbacks() {
    while (!isInitialised_) {
        PreloadPass();
        co_await platform::WaitRealSeconds(1.0);
    }
    LogHelper::Debug("Finished preloading all fallback characters!");
}

void CharacterDictionary::PreloadPass() {
    std::vector<const CharacterObject*> missing;
    for (const CharacterObject* fallback : catalogue_->FallbackCharacters())
        if (!FallbackSkeleton(fallback)) missing.push_back(fallback);
    LogHelper::Debug("Making sure we have the missing " + std::to_string(missing.size()) +
                     " fallback characters preloaded");
    const auto completion = [alive = std::weak_ptr<bool>(alive_), this](SkeletonLoad& load) {
        if (!alive.expired()) OnFallbackLoaded(load);
    };
    for (const CharacterObject* fallback : missing) {
        // Four cases: no usable handle or a finished failure starts a new load, a finished success
        // is taken over here, and a load still running is left alone, so a pass doesn't start it
        // twice.
        const auto it = handles_.find(fallback);
        if (it == handles_.end() || !it->second->IsValid()) {
            StartLoad(fallback, completion);
        } else if (it->second->IsDone()) {
            if (it->second->GetStatus() != SkeletonLoad::Status::Succeeded || !it->second->Result()) {
                StartLoad(fallback, completion);
            } else {
                // A copy of the shared pointer, because OnFallbackLoaded erases the map entry that
                // `it` points to.
                auto load = it->second;
                OnFallbackLoaded(*load);
            }
        }
    }
}

void CharacterDictionary::StartLoad(const CharacterObject* character, SkeletonLoad::Completion completion) {
    auto load = content_.LoadSkeletonData(character->SkeletonDataAssetRef);
    // Stored before the completion is attached, because the completions look the load up in
    // handles_, and one that ran at once would miss it.
    handles_[character] = load;
    load->OnCompleted(std::move(completion));
}

void CharacterDictionary::OnFallbackLoaded(SkeletonLoad& load) {
    if (load.GetStatus() != SkeletonLoad::Status::Succeeded || !load.Result()) {
        LogHelper::Error("Got notified about completed skeleton load handle, but it was not successful!");
        // The failed handle stays in handles_, where the next PreloadPass finds it finished and
        // starts a new load.
        return;
    }
    const CharacterObject* owner = nullptr;
    for (const auto& [entry, handle] : handles_)
        if (handle.get() == &load) owner = entry;
    // Reached when the load has already been settled and removed from handles_, so there is
    // nothing left to do.
    if (owner == nullptr) return;
    auto handle = handles_[owner];
    handles_.erase(owner);
    if (!FallbackSkeleton(owner)) fallbackSkeletons_.emplace_back(owner, load.Result());
    loaded_[owner] = handle;
    // With three fallbacks the flag turns true on the third distinct one, as the check above keeps
    // a character from being entered twice.
    if (fallbackSkeletons_.size() >= catalogue_->FallbackCharacters().size()) isInitialised_ = true;
}

void CharacterDictionary::LoadSkeletonDataAssetAsync(const CharacterObject* character, OnComplete onComplete,
                                                     OnFailed onFailed) {
    const auto fail = [&onFailed] {
        if (onFailed) onFailed();
    };
    // Failure here, and a fallback skeleton below, are answered before this method returns; other
    // answers come through the loader's callbacks.
    if (character == nullptr || IsBlank(character->SkeletonDataAssetRef)) return fail();
    if (auto data = FallbackSkeleton(character)) {
        if (onComplete) onComplete(std::move(data));
        return;
    }
    // The lambda owns both callbacks and is mutable so it can move them on to the next stage.
    content_.LoadResourceLocations(
        character->SkeletonDataAssetRef,
        [alive = std::weak_ptr<bool>(alive_), this, character, onComplete = std::move(onComplete),
         onFailed = std::move(onFailed)](const ResourceLocationsAnswer& answer) mutable {
            if (alive.expired()) return;
            ContinueAfterLocations(character, answer, std::move(onComplete), std::move(onFailed));
        });
}

void CharacterDictionary::ContinueAfterLocations(const CharacterObject* character,
                                                 const ResourceLocationsAnswer& answer, OnComplete onComplete,
                                                 OnFailed onFailed) {
    // The order of the checks matters: front() may be read only after the list is known not to be
    // empty. The texts start with the bracket that closes the character's name.
    const char* problem = nullptr;
    if (!answer.valid) {
        problem = "] Failed to load resource location: Handle was invalid";
    } else if (!answer.succeeded) {
        problem = "] Failed to load resource location: Handle did not complete successfully!";
    } else if (answer.primaryKeys.empty()) {
        problem = "] Failed to load resource location: Handle contained no locations";
    } else if (IsBlank(answer.primaryKeys.front())) {
        problem = "] Failed to load resource location: address was empty!";
    }
    if (problem != nullptr) {
        LogHelper::Warn("[Character Dictionary][" + character->Name + problem);
        if (onFailed) onFailed();
        return;
    }
    content_.GetDownloadSize(answer.primaryKeys.front(),
                             [alive = std::weak_ptr<bool>(alive_), this, character, onComplete = std::move(onComplete),
                              onFailed = std::move(onFailed)](const DownloadSizeAnswer& size) mutable {
                                 if (alive.expired()) return;
                                 ContinueAfterSize(character, size, std::move(onComplete), std::move(onFailed));
                             });
}

void CharacterDictionary::ContinueAfterSize(const CharacterObject* character, const DownloadSizeAnswer& answer,
                                            OnComplete onComplete, OnFailed onFailed) {
    if (!answer.valid || !answer.succeeded) {
        LogHelper::Warn(Prefix(character) + (!answer.valid ? " Failed to load resource size: Handle was invalid"
                                                           : " Failed to load resource size: Handle did not complete "
                                                             "successfully!"));
        if (onFailed) onFailed();
        return;
    }
    // 0 missing bytes goes on to the load; a single missing byte counts as a failure.
    if (answer.bytes >= 1) {
        // Content not on the device is never downloaded from here.
        LogHelper::Debug(Prefix(character) + " Skeleton data for character '" + character->Name +
                         "' not fully downloaded, missing bytes: " + std::to_string(answer.bytes));
        if (onFailed) onFailed();
        return;
    }
    auto completion = LoadCompletion(character, std::move(onComplete), std::move(onFailed));
    if (const auto it = handles_.find(character); it != handles_.end() && it->second->IsValid()) {
        auto load = it->second;
        // Joins a load that is running or has succeeded instead of starting a second one; a
        // finished failure falls through and is replaced.
        if (!load->IsDone() || (load->GetStatus() == SkeletonLoad::Status::Succeeded && load->Result() != nullptr)) {
            load->OnCompleted(std::move(completion));
            return;
        }
    }
    StartLoad(character, std::move(completion));
}

SkeletonLoad::Completion CharacterDictionary::LoadCompletion(const CharacterObject* character, OnComplete onComplete,
                                                             OnFailed onFailed) {
    return [alive = std::weak_ptr<bool>(alive_), this, character, onComplete = std::move(onComplete),
            onFailed = std::move(onFailed)](SkeletonLoad& load) {
        if (alive.expired()) return;
        std::shared_ptr<SkeletonLoad> handle;
        if (const auto it = handles_.find(character); it != handles_.end()) {
            handle = it->second;
            handles_.erase(it);
        }
        if (load.GetStatus() == SkeletonLoad::Status::Succeeded && load.Result()) {
            // When two requests share one load, the first completion moves the handle to loaded_;
            // the second finds none in handles_ and just passes the result on.
            if (handle && handle.get() == &load) loaded_[character] = handle;
            if (onComplete) onComplete(load.Result());
            return;
        }
        // The handle is already out of handles_, so a later request starts a new load.
        LogHelper::Error(Prefix(character) + " Failed to load skeleton data for character '" + character->Name + "'");
        if (onFailed) onFailed();
    };
}

void CharacterDictionary::UnloadSkeletonDataAsset(const CharacterObject* character) {
    // Fallback skeletons are never released here; a character with no entry in loaded_, such as
    // one still loading, is left alone too.
    if (character == nullptr || FallbackSkeleton(character)) return;
    const auto it = loaded_.find(character);
    if (it == loaded_.end()) return;
    content_.Release(it->second);
    loaded_.erase(it);
}

}  // namespace scrivora
