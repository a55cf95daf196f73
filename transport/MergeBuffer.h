#pragma once
// The bytes of one partial fragmented message, mapped straight from the system: the heap
// would keep the pages of a peer's abandoned partials after they are dropped, and a
// connection's memory must go back when the connection goes. Pages are only committed as
// pieces land, so a declared size the peer never fills costs little.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace scrivora {

class MergeBuffer {
public:
    MergeBuffer() = default;
    explicit MergeBuffer(std::size_t size) : size_(size) {
        if (size_ == 0) return;
        void* pages = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<std::uint8_t*>(pages);
    }
    ~MergeBuffer() { Release(); }
    MergeBuffer(MergeBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    MergeBuffer& operator=(MergeBuffer&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    MergeBuffer(const MergeBuffer&) = delete;
    MergeBuffer& operator=(const MergeBuffer&) = delete;

    std::uint8_t* Data() { return data_; }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    void Release() {
        if (data_ != nullptr) munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace scrivora
