#pragma once
// A map that a data file can store as two parallel lists (keys and values), for tables
// that come with the scenes and assets (the word loader's language -> word-list table).
// Enumerates in insertion order, so after a refill in the order of the stored keys.
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/collections/InsertionOrderedMap.h"

namespace scrivora {

template <typename TKey, typename TValue>
class UDictionary : public InsertionOrderedMap<TKey, TValue> {
public:
    // Before storing: builds the two lists from the map unless they already exist (then
    // they stay as they are, even if the map changed since).
    void OnBeforeSerialize() {
        if (m_keys) return;
        m_keys.emplace();
        m_values.emplace();
        for (const auto& [key, value] : *this) {
            m_keys->push_back(key);
            m_values->push_back(value);
        }
    }

    // After loading the lists: refills an empty map from them (a repeated key keeps its
    // last value; extra values are ignored) and drops the lists. With fewer values than
    // keys the pairs up to the first key without a value are kept, the lists stay, and
    // the mismatch is reported as an out-of-range error.
    void OnAfterDeserialize() {
        if (!this->empty() || !m_keys || !m_values) return;
        const std::size_t n = m_keys->size();
        this->Clear();
        for (std::size_t k = 0; k < n; ++k) {
            if (k >= m_values->size()) throw std::out_of_range("UDictionary: a stored key has no value");
            this->Set((*m_keys)[k], (*m_values)[k]);
        }
        m_keys.reset();
        m_values.reset();
    }

    // The stored form, as a loader fills it and a writer reads it.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValue>> m_values;
};

}  // namespace scrivora
