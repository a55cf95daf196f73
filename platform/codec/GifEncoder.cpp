// Encodes animated GIFs on giflib with a palette per frame, closing the encoder on every path.
#include "platform/codec/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace scrivora::platform {

namespace {

// giflib's output callback: UserData is the pointer given to EGifOpen, so that buffer has to
// outlive the open file. Returning the full length reports the write as complete; giflib takes a
// smaller count as a write error.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Closes the file on every path; giflib frees its own state in EGifCloseFile.
struct GifCloser {
    // EncodeGif sets this to null before it closes the file itself, so the destructor does not
    // close it a second time.
    GifFileType* gif;
    ~GifCloser() {
        if (gif != nullptr) {
            int ignored = 0;
            EGifCloseFile(gif, &ignored);
        }
    }
};

// Has to run after the screen descriptor and before the first frame. The count is stored low byte
// first and capped at 16 bits: 300 is 0x012C and goes out as 0x2C, 0x01.
bool PutLoopBlock(GifFileType* gif, int repeatCount) {
    if (repeatCount < 0) return true;
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const auto count = static_cast<unsigned>(std::min(repeatCount, 65535));
    const GifByteType loop[] = {1, static_cast<GifByteType>(count & 0xFF), static_cast<GifByteType>(count >> 8)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kNetscape), kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(loop), loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Writes one frame as control block, image descriptor and rows. The pixel loop does no bounds
// check of its own; it relies on EncodeGif having matched the buffer size to width * height * 4.
bool PutFrame(GifFileType* gif, const RgbaImage& frame, int delayCs, std::string* error) {
    const std::size_t count = std::size_t{frame.width} * frame.height;
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = frame.pixels[i * 4];
        green[i] = frame.pixels[i * 4 + 1];
        blue[i] = frame.pixels[i * 4 + 2];
    }
    // In and out: the quantizer may lower it for a frame with few colours. The map below is still
    // built with 256 entries, because GifMakeMapObject accepts only powers of two.
    int colours = 256;
    std::vector<GifColorType> palette(256);
    if (GifQuantizeBuffer(frame.width, frame.height, &colours, red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) != GIF_OK) {
        if (error != nullptr) *error = "colour reduction failed";
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    if (map == nullptr) return false;

    GraphicsControlBlock control{};
    // The old picture may stay, since the next frame covers the whole canvas.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delayCs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const auto controlLength = EGifGCBToExtension(&control, controlBytes);
    // The control block applies to the image that follows it, so it goes first.
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength), controlBytes) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height), false, map) ==
                  GIF_OK;
    // Stops at the first failed row but still falls through to the free below.
    for (std::uint32_t y = 0; ok && y < frame.height; ++y) {
        ok = EGifPutLine(gif, indices.data() + std::size_t{y} * frame.width, static_cast<int>(frame.width)) == GIF_OK;
    }
    GifFreeMapObject(map);
    return ok;
}

}  // namespace

std::optional<Bytes> EncodeGif(std::span<const RgbaImage> frames, const GifOptions& options, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<Bytes> {
        // Keeps a more exact reason already written by PutFrame, which is why the caller's old
        // text is cleared first.
        if (error != nullptr && error->empty()) *error = reason;
        return std::nullopt;
    };
    if (error != nullptr) error->clear();
    if (frames.empty()) return fail("no frames");
    const std::uint32_t width = frames[0].width;
    const std::uint32_t height = frames[0].height;
    if (width == 0 || height == 0 || width > 65535 || height > 65535) return fail("frame size out of range");
    for (const RgbaImage& frame : frames) {
        if (frame.width != width || frame.height != height || frame.pixels.size() != std::size_t{width} * height * 4) {
            return fail("frames differ in size");
        }
    }
    // Declared before the closer and so destroyed after it: closing on a failure path can still
    // write into this buffer.
    Bytes out;
    int status = 0;
    GifFileType* gif = EGifOpen(&out, WriteToBytes, &status);
    if (gif == nullptr) return fail(GifErrorString(status));
    GifCloser closer{gif};
    EGifSetGifVersion(gif, true);  // GIF89a: needed for delays and the loop block
    if (EGifPutScreenDesc(gif, static_cast<int>(width), static_cast<int>(height), 8, 0, nullptr) != GIF_OK ||
        !PutLoopBlock(gif, options.repeatCount)) {
        return fail(GifErrorString(gif->Error));
    }
    // Rounds to the nearest hundredth: 14 ms gives 1, 15 ms gives 2, and 4 ms gives 0.
    const int delayCs = std::clamp((options.frameDelayMs + 5) / 10, 0, 65535);
    for (const RgbaImage& frame : frames) {
        if (!PutFrame(gif, frame, delayCs, error)) return fail(GifErrorString(gif->Error));
    }
    // Closed by hand here because closing writes the trailer, and a failure there must fail the
    // encoding.
    closer.gif = nullptr;
    if (EGifCloseFile(gif, &status) != GIF_OK) return fail(GifErrorString(status));
    return out;
}

}  // namespace scrivora::platform
