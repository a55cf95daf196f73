#pragma once
// Thread-safe pool of reusable objects handed out as raw pointers. The pool owns every
// object it ever made; returning an object it did not hand out (or returning one twice)
// is ignored, so a stray Recycle can never corrupt the free list.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace scrivora {

template <typename T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    ObjectPool(int initialCount, Factory factory) : objectFactory_(std::move(factory)) {
        for (int i = 0; i < initialCount; ++i) {
            all_.push_back(objectFactory_());
            pool_.push_back(all_.back().get());
        }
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
            all_.push_back(objectFactory_());
            item = all_.back().get();
            ++numberCreated_;
        }
        if (!inuse_.insert(item).second) throw std::logic_error("Duplicate pull " + std::string(typeid(T).name()));
        return item;
    }

    // Returns true when the object was in use and is now free again.
    bool PutObject(T* item) {
        std::lock_guard lock(mutex_);
        if (inuse_.erase(item) == 0) return false;
        pool_.push_back(item);
        return true;
    }

    int NumberCreated() const {
        std::lock_guard lock(mutex_);
        return numberCreated_;
    }
    int NumberInUse() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(inuse_.size());
    }
    int NumberNotInUse() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(pool_.size());
    }
    int Size() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(inuse_.size() + pool_.size());
    }

private:
    mutable std::mutex mutex_;
    int numberCreated_ = 0;
    std::vector<T*> pool_;
    std::unordered_set<T*> inuse_;
    std::vector<std::unique_ptr<T>> all_;
    Factory objectFactory_;
};

}  // namespace scrivora
