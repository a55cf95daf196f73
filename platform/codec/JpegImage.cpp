// Writes JPEGs on libjpeg; its fatal errors jump back to the encoder, whose frame holds no C++
// objects to unwind.
#include "platform/codec/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace scrivora::platform {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back
// to the encoder with the message kept.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatalError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not worth a log line here

// The libjpeg calls live in their own frame with no C++ objects that need unwinding, so
// the longjmp of a fatal error skips nothing.
bool EncodeRows(const RgbaImage& image, int quality, const std::vector<std::uint8_t>& rgb, unsigned char** out,
                unsigned long* outSize, ErrorManager& errors) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = std::size_t{image.width} * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const RgbaImage& image, int quality, std::string* error) {
    if (image.Empty() || image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        if (error != nullptr) *error = "empty or inconsistent image";
        return {};
    }
    if (image.width > JPEG_MAX_DIMENSION || image.height > JPEG_MAX_DIMENSION) {
        if (error != nullptr) *error = "image too large for JPEG";
        return {};
    }
    std::vector<std::uint8_t> rgb(std::size_t{image.width} * image.height * 3);
    for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
        rgb[j] = image.pixels[i];
        rgb[j + 1] = image.pixels[i + 1];
        rgb[j + 2] = image.pixels[i + 2];
    }
    ErrorManager errors{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = EncodeRows(image, std::clamp(quality, 1, 100), rgb, &out, &outSize, errors);
    std::vector<std::uint8_t> bytes;
    if (ok && out != nullptr) bytes.assign(out, out + outSize);
    std::free(out);
    if (!ok && error != nullptr) *error = errors.message;
    return bytes;
}

}  // namespace scrivora::platform
