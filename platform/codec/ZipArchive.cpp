// In-memory zip archives on minizip through a memory file; reading is bounded and checks the
// entry's CRC.
#include "platform/codec/ZipArchive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace scrivora::platform {

namespace {

// A seekable in-memory file for minizip: reads from a span, or writes into a Bytes buffer.
struct MemoryFile {
    const std::uint8_t* readData = nullptr;
    std::size_t readSize = 0;
    Bytes* writeBuffer = nullptr;
    std::size_t pos = 0;

    std::size_t Size() const { return writeBuffer != nullptr ? writeBuffer->size() : readSize; }
};

voidpf OpenFile(voidpf opaque, const void*, int) { return opaque; }

uLong ReadFile(voidpf, voidpf stream, void* buf, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    const std::uint8_t* data = file->writeBuffer != nullptr ? file->writeBuffer->data() : file->readData;
    const std::size_t available = file->pos < file->Size() ? file->Size() - file->pos : 0;
    const std::size_t count = std::min<std::size_t>(size, available);
    if (count != 0) std::memcpy(buf, data + file->pos, count);
    file->pos += count;
    return static_cast<uLong>(count);
}

uLong WriteFile(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    if (file->writeBuffer == nullptr) return 0;
    Bytes& out = *file->writeBuffer;
    if (out.size() < file->pos + size) out.resize(file->pos + size);
    std::memcpy(out.data() + file->pos, buf, size);
    file->pos += size;
    return size;
}

ZPOS64_T TellFile(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->pos; }

long SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = file->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = file->Size(); break;
        default: return -1;
    }
    if (offset > file->Size() || base > file->Size() - offset) return -1;
    file->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

int CloseFile(voidpf, voidpf) { return 0; }
int ErrorFile(voidpf, voidpf) { return 0; }

zlib_filefunc64_def MemoryFunctions(MemoryFile* file) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenFile;
    functions.zread_file = ReadFile;
    functions.zwrite_file = WriteFile;
    functions.ztell64_file = TellFile;
    functions.zseek64_file = SeekFile;
    functions.zclose_file = CloseFile;
    functions.zerror_file = ErrorFile;
    functions.opaque = file;
    return functions;
}

constexpr const char* kMemoryName = "memory";

}  // namespace

ZipEntryTime ZipEntryTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ZipEntryTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
}

Bytes ZipSingleEntry(std::string_view entryName, std::span<const std::uint8_t> content, const ZipEntryTime& time,
                     int level) {
    Bytes archive;
    MemoryFile file;
    file.writeBuffer = &archive;
    zlib_filefunc64_def functions = MemoryFunctions(&file);
    zipFile zip = zipOpen2_64(kMemoryName, APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip == nullptr) throw std::runtime_error("cannot open zip writer");

    zip_fileinfo info{};
    info.tmz_date.tm_year = static_cast<uInt>(std::clamp(time.year, 1980, 2107));
    info.tmz_date.tm_mon = static_cast<uInt>(std::clamp(time.month, 1, 12) - 1);  // minizip counts from 0
    info.tmz_date.tm_mday = static_cast<uInt>(std::clamp(time.day, 1, 31));
    info.tmz_date.tm_hour = static_cast<uInt>(std::clamp(time.hour, 0, 23));
    info.tmz_date.tm_min = static_cast<uInt>(std::clamp(time.minute, 0, 59));
    info.tmz_date.tm_sec = static_cast<uInt>(std::clamp(time.second, 0, 59));
    const std::string name(entryName);
    const bool large = content.size() >= 0xFFFFFFFFU;
    int result = zipOpenNewFileInZip3_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         std::clamp(level, 0, 9), 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                         large ? 1 : 0);
    constexpr std::size_t kWriteChunkBytes = 1U << 30U;  // zipWriteInFileInZip takes 32-bit lengths
    for (std::size_t at = 0; result == ZIP_OK && at < content.size(); at += kWriteChunkBytes) {
        const std::size_t count = std::min(kWriteChunkBytes, content.size() - at);
        result = zipWriteInFileInZip(zip, content.data() + at, static_cast<unsigned>(count));
    }
    if (result == ZIP_OK) result = zipCloseFileInZip(zip);
    const int closed = zipClose(zip, nullptr);
    if (result != ZIP_OK || closed != ZIP_OK) throw std::runtime_error("zip writing failed");  // memory only
    return archive;
}

std::optional<ZipEntry> ReadFirstZipEntry(std::span<const std::uint8_t> archive, std::string* error,
                                          const ZipReadLimits& limits) {
    auto fail = [&](const char* reason) -> std::optional<ZipEntry> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    MemoryFile file;
    file.readData = archive.data();
    file.readSize = archive.size();
    zlib_filefunc64_def functions = MemoryFunctions(&file);
    unzFile zip = unzOpen2_64(kMemoryName, &functions);
    if (zip == nullptr) return fail("not a zip archive");

    const char* failure = nullptr;
    ZipEntry entry;
    unz_file_info64 info{};
    char name[512] = {};
    if (unzGoToFirstFile(zip) != UNZ_OK) {
        failure = "zip archive has no entry";
    } else if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
        failure = "damaged zip entry";
    } else if (unzOpenCurrentFile(zip) != UNZ_OK) {
        failure = "cannot open zip entry";
    } else {
        entry.name.assign(name, strnlen(name, std::min<std::size_t>(sizeof(name), info.size_filename)));
        std::uint8_t chunk[16384];
        for (;;) {
            const int count = unzReadCurrentFile(zip, chunk, sizeof(chunk));
            if (count < 0) {
                failure = "damaged zip entry";
                break;
            }
            if (count == 0) break;
            if (entry.content.size() + static_cast<std::size_t>(count) > limits.maxEntryBytes) {
                failure = "zip entry larger than the limit";
                break;
            }
            entry.content.insert(entry.content.end(), chunk, chunk + count);
        }
        // Closing checks the CRC once the whole entry was read.
        const int closed = unzCloseCurrentFile(zip);
        if (failure == nullptr && closed != UNZ_OK) failure = "zip entry fails its checksum";
    }
    unzClose(zip);
    if (failure != nullptr) return fail(failure);
    return entry;
}

}  // namespace scrivora::platform
