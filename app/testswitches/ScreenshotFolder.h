#pragma once
// The folder of `--screenshots DIR`: PNG files named by order and a name, "07-Drawing.png",
// "12-RoundEnding.PresentAndVote.0.png". A name comes from a peer's state or a script, so
// anything but letters, digits, '.', '-' and '_' becomes '_' and it is cut to 64 bytes:
// a file always lands inside the folder. The folder is made on the first write.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/codec/RgbaImage.h"

namespace scrivora {

class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The name as it goes into a file name.
    static std::string SafeName(std::string_view name);
    // Writes the image as the next file; false with the reason in `error` when it failed
    // (the order number is used up all the same, so later files keep their place).
    bool Write(const platform::RgbaImage& image, std::string_view name, std::string& error);
    // The path of the last file written; empty before the first.
    const std::filesystem::path& LastWritten() const { return last_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path last_;
    int written_ = 0;
};

}  // namespace scrivora
