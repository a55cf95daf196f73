#pragma once
// A stand-in for the phone platform's catalogue of downloadable content, which Linux has
// not: each label is a folder under `source` whose files' bytes are its download size; a
// download runs `bytesPerFrame` a frame (Advance) and, when whole, leaves a marker in
// `cache` so that the label has nothing left to download on later starts. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/startup/AssetBundleManager.h"

namespace scrivora {

class LocalContentService final : public ContentService {
public:
    LocalContentService(std::filesystem::path source, std::filesystem::path cache, std::int64_t bytesPerFrame);

    void UpdateCatalogs(Done done) override { done(std::nullopt); }
    void GetDownloadSize(std::string_view label, SizeDone done) override;
    void Download(std::string_view label, Done done) override;
    std::int64_t DownloadedBytes(std::string_view label) const override;

    // One frame of the running downloads.
    void Advance();

private:
    struct Running {
        std::int64_t total = 0, received = 0;
        Done done;
    };
    std::int64_t BytesOf(std::string_view label) const;
    std::filesystem::path MarkerOf(std::string_view label) const;

    std::filesystem::path source_, cache_;
    std::int64_t bytesPerFrame_;
    std::map<std::string, Running, std::less<>> running_;
};

}  // namespace scrivora
