#pragma once
// Thread-safe pool of reusable objects handed out as raw pointers. The pool owns every
// object it ever made; returning an object it did not hand out (or returning one twice)
// is ignored, so a stray Recycle can never corrupt the free list. Every object the pool
// made has an in-use mark in a hash map filled when the object is made and never erased,
// so a Get or Put finds it in constant time and allocates nothing once the pool has grown
// to its working size (a hash set of objects in use cost a node per Get; a sorted vector,
// a binary search over thousands of objects per message).
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

template <typename T>
class ObjectPool {
public:
    using Factory = Callback<std::unique_ptr<T>()>;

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
        bool& inUse = inUse_.find(item)->second;
        if (inUse) throw std::logic_error("Duplicate pull " + std::string(typeid(T).name()));
        inUse = true;
        ++inUseCount_;
        return item;
    }

    // Returns true when the object was in use and is now free again.
    bool PutObject(T* item) {
        std::lock_guard lock(mutex_);
        const auto slot = inUse_.find(item);
        if (slot == inUse_.end() || !slot->second) return false;
        slot->second = false;
        --inUseCount_;
        pool_.push_back(item);
        return true;
    }

    int NumberCreated() const {
        std::lock_guard lock(mutex_);
        return numberCreated_;
    }
    int NumberInUse() const {
        std::lock_guard lock(mutex_);
        return inUseCount_;
    }
    int NumberNotInUse() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(pool_.size());
    }
    int Size() const {
        std::lock_guard lock(mutex_);
        return inUseCount_ + static_cast<int>(pool_.size());
    }

private:
    // Called with the mutex held; the new object is free.
    T* Make() {
        all_.push_back(objectFactory_());
        T* item = all_.back().get();
        inUse_.emplace(item, false);
        pool_.reserve(all_.size());
        return item;
    }

    mutable std::mutex mutex_;
    int numberCreated_ = 0;
    int inUseCount_ = 0;
    std::vector<T*> pool_;
    std::unordered_map<T*, bool> inUse_;  // every object made
    std::vector<std::unique_ptr<T>> all_;
    Factory objectFactory_;
};

}  // namespace scrivora
