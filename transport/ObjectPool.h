#pragma once
// Thread-safe pool of reusable objects handed out as raw pointers. The pool owns every
// object it ever made; returning an object it did not hand out (or returning one twice)
// is ignored, so a stray Recycle can never corrupt the free list. The objects' in-use marks
// sit in a vector sorted by address, so a Get or Put allocates nothing once the pool has
// grown to its working size (a hash set of objects in use cost a node per Get).
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <algorithm>
#include <vector>

namespace scrivora {

template <typename T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    ObjectPool(int initialCount, Factory factory) : objectFactory_(std::move(factory)) {
        for (int i = 0; i < initialCount; ++i) pool_.push_back(Make());
        numberCreated_ = initialCount;
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Last returned, first handed out; makes a new object when none is free.
    T* GetObject() {
        std::lock_guard lock(mutex_);
        T* item = nullptr;
        if (!pool_.empty()) {
            item = pool_.back();
            pool_.pop_back();
        } else {
            item = Make();
            ++numberCreated_;
        }
        Slot* slot = Find(item);
        if (slot->inUse) throw std::logic_error("Duplicate pull " + std::string(typeid(T).name()));
        slot->inUse = true;
        ++inUse_;
        return item;
    }

    // Returns true when the object was in use and is now free again.
    bool PutObject(T* item) {
        std::lock_guard lock(mutex_);
        Slot* slot = Find(item);
        if (slot == nullptr || !slot->inUse) return false;
        slot->inUse = false;
        --inUse_;
        pool_.push_back(item);
        return true;
    }

    int NumberCreated() const {
        std::lock_guard lock(mutex_);
        return numberCreated_;
    }
    int NumberInUse() const {
        std::lock_guard lock(mutex_);
        return inUse_;
    }
    int NumberNotInUse() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(pool_.size());
    }
    int Size() const {
        std::lock_guard lock(mutex_);
        return inUse_ + static_cast<int>(pool_.size());
    }

private:
    struct Slot {
        T* item;
        bool inUse;
    };

    // Called with the mutex held; the new object is free.
    T* Make() {
        all_.push_back(objectFactory_());
        T* item = all_.back().get();
        const auto at = std::lower_bound(slots_.begin(), slots_.end(), item, Before);
        slots_.insert(at, Slot{item, false});
        pool_.reserve(all_.size());
        return item;
    }
    // The slot of an object this pool made, else nullptr. Called with the mutex held.
    Slot* Find(T* item) {
        const auto at = std::lower_bound(slots_.begin(), slots_.end(), item, Before);
        return at != slots_.end() && at->item == item ? &*at : nullptr;
    }
    static bool Before(const Slot& slot, T* item) { return std::less<T*>()(slot.item, item); }

    mutable std::mutex mutex_;
    int numberCreated_ = 0;
    int inUse_ = 0;
    std::vector<T*> pool_;
    std::vector<Slot> slots_;  // sorted by address
    std::vector<std::unique_ptr<T>> all_;
    Factory objectFactory_;
};

}  // namespace scrivora
