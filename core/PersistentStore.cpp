#include "core/PersistentStore.h"

#include <map>
#include <mutex>
#include <variant>

#include "core/LogHelper.h"

namespace scrivora {
namespace {

// Holds values for the run only; used before a real store is installed.
class ProcessMemoryStore final : public platform::KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::optional<std::int32_t> GetInt(const std::string& key) const override { return Read<std::int32_t>(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return Read<float>(key); }
    std::optional<std::string> GetString(const std::string& key) const override { return Read<std::string>(key); }
    void Save() override {}

private:
    template <typename T>
    std::optional<T> Read(const std::string& key) const {
        const auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

struct StoreSlot {
    std::mutex mutex;
    std::shared_ptr<platform::KeyValueStore> installed;
    std::shared_ptr<platform::KeyValueStore> fallback = std::make_shared<ProcessMemoryStore>();
    bool warned = false;
};

StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}

}  // namespace

platform::KeyValueStore& PersistentStore::Get() {
    auto& slot = Slot();
    std::unique_lock lock(slot.mutex);
    if (slot.installed) return *slot.installed;
    const bool warn = !slot.warned;
    slot.warned = true;
    auto& fallback = *slot.fallback;
    lock.unlock();
    if (warn) LogHelper::Warn("[Settings] No preference store installed; settings live in memory for this run");
    return fallback;
}

void PersistentStore::Install(std::shared_ptr<platform::KeyValueStore> store) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.installed = std::move(store);
}

}  // namespace scrivora
