// PNG reading and writing on libpng; damaged or oversized input gives a reason, with no C++ objects
// between setjmp and longjmp.
#include "platform/codec/PngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace scrivora::platform {

namespace {

// Everything the libpng callbacks touch; no C++ object is created between setjmp and a
// possible longjmp in the functions below.
struct PngState {
    std::string error;
    const std::uint8_t* readData = nullptr;
    // readPos stays at or below readSize, so the remaining input is their difference.
    std::size_t readSize = 0;
    std::size_t readPos = 0;
    // Not owned; set for writing only, and the buffer it points to must outlive the libpng writer.
    Bytes* out = nullptr;
};

// libpng requires that an error handler does not return. The message is copied into the state
// first, because the jump abandons libpng's call frames; control then resumes at the setjmp of the
// row or header function that was running.
void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    state->error.assign(message != nullptr ? message : "libpng error");
    png_longjmp(png, 1);
}

// Warnings are dropped here; without a handler libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void OnFlush(png_structp) {}

void OnRead(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding length to readPos, cannot overflow.
    // png_error does not return, so the copy runs only when all the bytes are there.
    if (length > state->readSize - state->readPos) png_error(png, "truncated PNG");
    std::memcpy(data, state->readData + state->readPos, length);
    state->readPos += length;
}

int FilterFlags(PngFilter filter) {
    switch (filter) {
        case PngFilter::None: return PNG_FILTER_NONE;
        case PngFilter::Sub: return PNG_FILTER_SUB;
        case PngFilter::Up: return PNG_FILTER_UP;
        case PngFilter::Average: return PNG_FILTER_AVG;
        case PngFilter::Paeth: return PNG_FILTER_PAETH;
        // Adaptive leaves the switch and allows all filters, from which libpng picks one per row.
        case PngFilter::Adaptive: break;
    }
    return PNG_ALL_FILTERS;
}

// The row pointers are built by the caller, so no vector lives in the frame that an error jumps
// back into.
bool WriteRows(png_structp png, png_infop info, const RgbaImage& image, const PngWriteOptions& options,
               png_bytep* rows) {
    // setjmp gives 0 on the direct call and nonzero when OnError jumps back. Each function that
    // can fail sets its own jump point, since one set in a function that has already returned is
    // no longer valid.
    if (setjmp(png_jmpbuf(png))) return false;
    const int colourType = options.withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, image.width, image.height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(options.filter));
    // Values outside 0 to 9 are clamped: -1 becomes 0 and 12 becomes 9.
    png_set_compression_level(png, options.zlibLevel < 0 ? 0 : (options.zlibLevel > 9 ? 9 : options.zlibLevel));
    png_write_info(png, info);
    if (!options.withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // strips the 4th byte
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// Lives in DecodePng and is filled through a pointer, so the values outlast ReadHeader.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::size_t rowBytes = 0;
};

bool ReadHeader(png_structp png, png_infop info, const PngReadLimits& limits, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The limits must be set before png_read_info, which checks the header against them.
    png_set_user_limits(png, limits.maxWidthPx, limits.maxHeightPx);
    png_set_chunk_malloc_max(png, 8U * 1024U * 1024U);  // ancillary chunks cannot balloon memory
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    // Everything to 8-bit RGBA.
    png_set_expand(png);
    // 16-bit samples are cut to 8 bits; smaller ones were widened by the expand step.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte only where the picture has no alpha yet.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run every pass of an interlaced picture; it has to be requested before
    // the info is updated.
    png_set_interlace_handling(png);
    // Applies the requested conversions to the info, so the row size read next is that of the
    // output. An 8-bit grey row of 100 pixels goes from 100 bytes to 400.
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to IEND, so a file cut off after its pixel data still fails.
    png_read_end(png, info);
    return true;
}

}  // namespace

std::optional<Bytes> EncodePng(const RgbaImage& image, const PngWriteOptions& options, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<Bytes> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    if (image.Empty()) return fail("empty image");
    // The rows handed to libpng point straight into this buffer, so a shorter one would be read
    // past its end. The product is formed in size_t: a 100 x 50 picture needs 20000 bytes.
    if (image.pixels.size() != std::size_t{image.width} * image.height * 4) return fail("pixel buffer size mismatch");

    PngState state;
    Bytes out;
    state.out = &out;
    // The state is passed as the error pointer here and again as the I/O pointer below; OnError
    // and OnWrite each fetch it through their own getter.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) return fail("cannot create PNG writer");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return fail("cannot create PNG writer");
    }
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    std::vector<png_bytep> rows(image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        rows[y] = const_cast<png_bytep>(image.Pixel(0, y));  // libpng does not write through them
    }
    const bool ok = WriteRows(png, info, image, options, rows.data());
    // Reached after success and after a jump alike, so the writer is released once on either path.
    png_destroy_write_struct(&png, &info);
    if (!ok) return fail(state.error);
    return out;
}

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error,
                                   const PngReadLimits& limits) {
    auto fail = [&](const std::string& reason) -> std::optional<RgbaImage> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    // The length test comes first because png_sig_cmp reads eight bytes. readPos still starts at
    // 0, so libpng reads the signature again itself.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG");

    PngState state;
    state.readData = bytes.data();
    state.readSize = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) return fail("cannot create PNG reader");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("cannot create PNG reader");
    }
    png_set_read_fn(png, &state, OnRead);

    Header header;
    if (!ReadHeader(png, info, limits, &header)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail(state.error);
    }
    // The side limits alone still admit 16384 x 16384, which is 268435456 pixels against a default
    // maximum of 16777216. The product is formed in 64 bits, and the test comes before the pixel
    // buffer is allocated.
    if (std::uint64_t{header.width} * header.height > limits.maxPixels || header.width == 0 || header.height == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("PNG too large");
    }
    // libpng writes rowBytes bytes through each row pointer, so any size other than four bytes a
    // pixel would not match the image's rows.
    if (header.rowBytes != std::size_t{header.width} * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("unsupported PNG layout");
    }
    RgbaImage image(header.width, header.height);
    std::vector<png_bytep> rows(header.height);
    for (std::uint32_t y = 0; y < header.height; ++y) rows[y] = image.Pixel(0, y);
    const bool ok = ReadRows(png, info, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    // On failure the partly filled image is discarded and only the reason goes out.
    if (!ok) return fail(state.error);
    return image;
}

}  // namespace scrivora::platform
