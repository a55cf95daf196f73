#pragma once
// Addressable content: assets loaded by key, asynchronously, each load reporting success
// or failure on the main thread. LocalAssetCatalogue serves files under a folder (the
// game's assets/), listed key by key; loads complete at the next frame through the
// runtime's main-thread queue.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/MainThreadQueue.h"

namespace scrivora {

struct AssetLoadResult {
    bool succeeded = false;
    std::string error;                         // set on failure
    std::filesystem::path file;                // the asset's file on success
    std::shared_ptr<const std::string> bytes;  // its content on success
};

class IAssetCatalogue {
public:
    using InitDone = std::function<void(bool succeeded)>;
    using LoadDone = std::function<void(const AssetLoadResult&)>;
    virtual ~IAssetCatalogue() = default;
    virtual void InitializeAsync(InitDone done) = 0;
    virtual void LoadAssetAsync(const std::string& key, LoadDone done) = 0;
};

class LocalAssetCatalogue final : public IAssetCatalogue {
public:
    // `entries` maps keys to paths relative to `root`; `queue` delivers completions and
    // outlives this catalogue.
    LocalAssetCatalogue(std::filesystem::path root, std::map<std::string, std::string> entries,
                        platform::MainThreadQueue& queue);

    // The keys the game ships under assets/.
    static std::map<std::string, std::string> GameEntries();

    void InitializeAsync(InitDone done) override;
    void LoadAssetAsync(const std::string& key, LoadDone done) override;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> entries_;
    platform::MainThreadQueue& queue_;
};

}  // namespace scrivora
