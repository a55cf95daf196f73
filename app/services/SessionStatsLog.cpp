// The session counters: named integer and float sums, dumped in reading order with floats in their
// shortest round-trip form.
#include "app/services/SessionStatsLog.h"

#include <algorithm>
#include <cstdio>

namespace scrivora {
namespace {

// Folds only A to Z and ignores the locale; other bytes, such as those of UTF-8 letters, pass
// unchanged.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Text order as people read it: case only breaks ties ("apple" before "Banana").
bool TextOrderLess(const std::string& a, const std::string& b) {
    const bool folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                     [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
    const bool foldedReverse = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                            [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
    // The two results differ when one key sorts first regardless of case. Both are false when the
    // keys match apart from case, and the byte order then decides: "Apple" before "apple".
    if (folded != foldedReverse) return folded;
    return a < b;
}

std::string FloatText(float value) {
    // Shortest round-trip form, as the count was added ("0.5", not "0.500000").
    char buffer[32];
    // Nine significant digits are enough to restore any finite float, so the loop needs no more.
    // 12.5 is tried as "1e+01" and "12" before "12.5" reads back equal. A round value may keep its
    // exponent: 20 stops at "2e+01".
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        float back = 0.0f;
        std::sscanf(buffer, "%f", &back);
        if (back == value) break;
    }
    return buffer;
}

}  // namespace

void SessionStatsLog::AddInt(const std::string& key, int delta) {
    std::lock_guard lock(mutex_);
    // Creates the marker with both counts at 0 when the key is new, which is why the key is filled
    // in afterwards.
    auto& marker = markers_[key];
    marker.Key = key;
    marker.Count += delta;
}

void SessionStatsLog::AddFloat(const std::string& key, float delta) {
    std::lock_guard lock(mutex_);
    auto& marker = markers_[key];
    marker.Key = key;
    // Shares the marker with AddInt: once this sum is not 0, Dump() prints it in place of an
    // integer count under the same key.
    marker.CountF += delta;
}

int SessionStatsLog::GetInt(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto it = markers_.find(key);
    return it == markers_.end() ? 0 : it->second.Count;
}

std::vector<SessionStatsLog::Marker> SessionStatsLog::Markers() const {
    std::vector<Marker> markers;
    {
        // The lock covers only the copying, so threads that add counts do not wait for the sort.
        std::lock_guard lock(mutex_);
        for (const auto& [key, marker] : markers_) markers.push_back(marker);
    }
    std::sort(markers.begin(), markers.end(),
              [](const Marker& a, const Marker& b) { return TextOrderLess(a.Key, b.Key); });
    return markers;
}

std::string SessionStatsLog::Dump() const {
    std::string text;
    // Markers() takes the lock itself; holding the non-recursive mutex here as well would
    // deadlock.
    for (const auto& marker : Markers()) {
        const std::string count = marker.IsInt() ? std::to_string(marker.Count) : FloatText(marker.CountF);
        text += "Marker: " + marker.Key + ":" + count + "\n";
    }
    return text;
}

}  // namespace scrivora
