// Writes numbered PNG screenshots, with names made safe since they may come from a peer's state.
#include "app/testswitches/ScreenshotFolder.h"

#include <cstdio>
#include <fstream>

#include "platform/codec/PngImage.h"

namespace scrivora {

namespace {

// InputScript.h has its own kMaxNameBytes, 128, in the enclosing namespace; including it here
// would make this name ambiguous.
constexpr std::size_t kMaxNameBytes = 64;

}  // namespace

std::string ScreenshotFolder::SafeName(std::string_view name) {
    std::string safe;
    for (char c : name.substr(0, kMaxNameBytes)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        // Works byte by byte, so a two-byte letter becomes two underscores: "Zoë 1" gives
        // "Zo___1".
        safe += ok ? c : '_';
    }
    if (safe.empty()) safe = "_";
    if (safe.front() == '.') safe.front() = '_';  // never ".." nor a hidden file
    return safe;
}

bool ScreenshotFolder::Write(const platform::RgbaImage& image, std::string_view name, std::string& error) {
    char number[16];
    // Counted before anything can fail, so a failed write uses up its number. The number also
    // keeps shots of the same name apart.
    std::snprintf(number, sizeof number, "%02d-", ++written_);
    const std::filesystem::path file = folder_ / (number + SafeName(name) + ".png");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // create_directories also returns false when the folder already exists, so only `ec` tells a
    // failure.
    if (ec) {
        error = "cannot make the folder " + folder_.string() + ": " + ec.message();
        return false;
    }
    platform::PngWriteOptions options;
    options.withAlpha = false;  // the window's read-back has no meaningful alpha
    const auto png = platform::EncodePng(image, options, &error);
    if (!png) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closed before the check because buffered bytes may fail only when flushed; a file that did
    // not open shows up here too.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    // Set only after a complete write, so a failed one leaves the previous path.
    last_ = file;
    return true;
}

}  // namespace scrivora
