#pragma once
// The content-loading service as the catalogue uses it: resolve a reference to its resource
// locations, ask the download size of an address, load the skeleton data behind a reference
// and release it. Every answer and every finished load is reported on the main thread.
//
// FileContentLoader stands for the platform's content delivery: the content ships in the
// game's assets folder, so every address is on the device (download size 0); answers come
// at the next frame through the main-thread queue, and the file is read and parsed there.
// Faults can be injected per reference for tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "core/scene/SkeletonAnimation.h"
#include "platform/runtime/MainThreadQueue.h"

namespace scrivora {

struct ResourceLocationsAnswer {
    bool valid = true;      // false: the operation handle was invalid
    bool succeeded = true;  // false: the operation did not complete successfully
    std::vector<std::string> primaryKeys;
};

struct DownloadSizeAnswer {
    bool valid = true;
    bool succeeded = true;
    std::int64_t bytes = 0;  // still to download; 0: on the device
};

// One running or finished load of skeleton data. Completion handlers added after the end
// run at once.
class SkeletonLoad {
public:
    enum class Status { Running, Succeeded, Failed };
    using Completion = std::function<void(SkeletonLoad&)>;

    Status GetStatus() const { return status_; }
    bool IsDone() const { return status_ != Status::Running; }
    // False once the load was released.
    bool IsValid() const { return !released_; }
    const std::shared_ptr<const SkeletonData>& Result() const { return result_; }
    void OnCompleted(Completion completion);

    // The loader's side.
    void Finish(std::shared_ptr<const SkeletonData> result);
    void Fail();
    void MarkReleased() { released_ = true; }

private:
    Status status_ = Status::Running;
    bool released_ = false;
    std::shared_ptr<const SkeletonData> result_;
    std::vector<Completion> completions_;
};

class IContentLoader {
public:
    virtual ~IContentLoader() = default;
    virtual void LoadResourceLocations(const std::string& reference,
                                       std::function<void(const ResourceLocationsAnswer&)> done) = 0;
    virtual void GetDownloadSize(const std::string& primaryKey,
                                 std::function<void(const DownloadSizeAnswer&)> done) = 0;
    virtual std::shared_ptr<SkeletonLoad> LoadSkeletonData(const std::string& reference) = 0;
    virtual void Release(const std::shared_ptr<SkeletonLoad>& load) = 0;
};

// Skeleton data from its JSON form {"Name":…,"Animations":[{"Name":…,"Duration":…}]};
// null for anything else (at most 256 animations, names of 1 to 64 bytes).
std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view text);

class FileContentLoader final : public IContentLoader {
public:
    enum class Fault {
        None,
        InvalidLocations,
        FailedLocations,
        NoLocations,
        EmptyAddress,
        InvalidSize,
        FailedSize,
        NotDownloaded,  // 4096 bytes still to download
        LoadFails,
    };

    // References are paths relative to `root` (the assets folder); `queue` delivers the
    // answers and outlives the loader.
    FileContentLoader(std::filesystem::path root, platform::MainThreadQueue& queue);

    void InjectFault(const std::string& reference, Fault fault) { faults_[reference] = fault; }
    void ClearFaults() { faults_.clear(); }
    // How many loads were started and released (for tests of the preload).
    int LoadsStarted() const { return loadsStarted_; }
    int Releases() const { return releases_; }

    void LoadResourceLocations(const std::string& reference,
                               std::function<void(const ResourceLocationsAnswer&)> done) override;
    void GetDownloadSize(const std::string& primaryKey, std::function<void(const DownloadSizeAnswer&)> done) override;
    std::shared_ptr<SkeletonLoad> LoadSkeletonData(const std::string& reference) override;
    void Release(const std::shared_ptr<SkeletonLoad>& load) override;

private:
    Fault FaultOf(const std::string& reference) const;
    // The file's path when it is a plain relative path inside the root.
    std::optional<std::filesystem::path> Resolve(const std::string& reference) const;

    std::filesystem::path root_;
    platform::MainThreadQueue& queue_;
    std::map<std::string, Fault> faults_;
    int loadsStarted_ = 0;
    int releases_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
