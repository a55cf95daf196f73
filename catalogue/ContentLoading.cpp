// Loads skeletons through the content service and the file-based loader, completing on the main
// thread.
#include "catalogue/ContentLoading.h"

#include <fstream>
#include <sstream>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

// Answers requests through the main-thread queue, so the answer comes after the requesting call
// has returned. LoadSkeletonData hands out a running SkeletonLoad at once; the queued step then
// reads and parses the file and ends the load through Finish, which runs the handlers collected by
// OnCompleted. A handler added after the end runs within OnCompleted itself, and an empty one is
// dropped. Injected faults are looked up when a request is made, not when its answer is delivered.
void SkeletonLoad::OnCompleted(Completion completion) {
    if (!completion) return;
    if (IsDone()) {
        completion(*this);
        return;
    }
    completions_.push_back(std::move(completion));
}

void SkeletonLoad::Finish(std::shared_ptr<const SkeletonData> result) {
    if (IsDone()) return;
    result_ = std::move(result);
    status_ = result_ ? Status::Succeeded : Status::Failed;
    // The list is moved out before the loop and the status is already set, so a handler that adds
    // another one has it run at once instead of growing the vector being walked.
    for (auto& completion : std::exchange(completions_, {})) completion(*this);
}

void SkeletonLoad::Fail() { Finish(nullptr); }

std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view text) {
    const auto json = platform::ParseJson(text);
    if (!json || !json->is_object()) return nullptr;
    auto data = std::make_shared<SkeletonData>();
    data->Name = platform::JsonGet<std::string>(*json, "Name").value_or("");
    const auto animations = json->find("Animations");
    // An empty array is accepted, a missing one is not. A single bad clip below rejects the whole
    // text, so no partly filled data gets out.
    if (animations == json->end() || !animations->is_array() || animations->size() > 256) return nullptr;
    for (const auto& clip : *animations) {
        if (!clip.is_object()) return nullptr;
        auto name = platform::JsonGet<std::string>(clip, "Name");
        auto duration = platform::JsonGet<double>(clip, "Duration");
        // The negated comparison also rejects NaN, which a plain test for less than 0 would let
        // through. Both ends, 0 and 3600, are accepted.
        if (!name || name->empty() || name->size() > 64 || !duration || !(*duration >= 0) || *duration > 3600)
            return nullptr;
        auto entry = std::make_shared<SkeletonAnimationClip>();
        entry->Name = std::move(*name);
        entry->Duration = static_cast<float>(*duration);
        data->Animations.push_back(std::move(entry));
    }
    return data;
}

FileContentLoader::FileContentLoader(std::filesystem::path root, platform::MainThreadQueue& queue)
    : root_(std::move(root)), queue_(queue) {}

FileContentLoader::Fault FileContentLoader::FaultOf(const std::string& reference) const {
    const auto it = faults_.find(reference);
    return it != faults_.end() ? it->second : Fault::None;
}

std::optional<std::filesystem::path> FileContentLoader::Resolve(const std::string& reference) const {
    // A leading slash has to be refused here because joining root_ with an absolute path would
    // drop root_.
    if (reference.empty() || reference.size() > 200 || reference.front() == '/') return std::nullopt;
    for (const char c : reference) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.' || c == '/';
        if (!ok) return std::nullopt;
    }
    const std::filesystem::path relative(reference);
    for (const auto& part : relative)
        if (part == ".." || part == ".") return std::nullopt;
    return root_ / relative;
}

void FileContentLoader::LoadResourceLocations(const std::string& reference,
                                              std::function<void(const ResourceLocationsAnswer&)> done) {
    ResourceLocationsAnswer answer;
    switch (FaultOf(reference)) {
        case Fault::InvalidLocations: answer.valid = false; break;
        case Fault::FailedLocations: answer.succeeded = false; break;
        case Fault::NoLocations: break;
        case Fault::EmptyAddress: answer.primaryKeys.push_back("  "); break;
        // Faults of the later stages land here too and answer with the reference as its own key,
        // which lets GetDownloadSize find the same fault by that key.
        default: answer.primaryKeys.push_back(reference); break;
    }
    // The weak pointer makes the answer lapse when the loader is destroyed before the queue runs
    // it; done is then not called.
    queue_.Post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), answer] {
        if (!alive.expired() && done) done(answer);
    });
}

void FileContentLoader::GetDownloadSize(const std::string& primaryKey,
                                        std::function<void(const DownloadSizeAnswer&)> done) {
    DownloadSizeAnswer answer;
    switch (FaultOf(primaryKey)) {
        case Fault::InvalidSize: answer.valid = false; break;
        case Fault::FailedSize: answer.succeeded = false; break;
        case Fault::NotDownloaded: answer.bytes = 4096; break;
        default: break;
    }
    queue_.Post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), answer] {
        if (!alive.expired() && done) done(answer);
    });
}

std::shared_ptr<SkeletonLoad> FileContentLoader::LoadSkeletonData(const std::string& reference) {
    ++loadsStarted_;
    auto load = std::make_shared<SkeletonLoad>();
    const bool fails = FaultOf(reference) == Fault::LoadFails;
    queue_.Post([this, alive = std::weak_ptr<bool>(alive_), load, reference, fails] {
        // This test has to come before Resolve, which reads root_ through the captured this.
        if (alive.expired()) return;
        // A load released while still queued ends as failed, without its file being read.
        if (fails || !load->IsValid()) return load->Fail();
        const auto path = Resolve(reference);
        std::ifstream file;
        if (path) file.open(*path, std::ios::binary);
        if (!file) {
            LogHelper::Warn("[Content] No content at '" + reference + "'");
            return load->Fail();
        }
        std::ostringstream text;
        text << file.rdbuf();
        auto data = ParseSkeletonData(text.str());
        if (!data) LogHelper::Warn("[Content] Unreadable skeleton data at '" + reference + "'");
        load->Finish(std::move(data));
    });
    return load;
}

void FileContentLoader::Release(const std::shared_ptr<SkeletonLoad>& load) {
    // Null and already released loads are ignored, so releases_ counts a load once however often
    // it is released. Status and result stay as they are, and holders of the data keep it.
    if (!load || !load->IsValid()) return;
    load->MarkReleased();
    ++releases_;
}

}  // namespace scrivora
