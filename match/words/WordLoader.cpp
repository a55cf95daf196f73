// The client's active word list: words cleaned once per list and drawn by a partial Fisher-Yates
// shuffle.
#include "match/words/WordLoader.h"

#include <algorithm>

#include "app/text/Language.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "core/ZoIO.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

// Moves a uniformly drawn element of [from, end) to position `from` (one step of a
// partial Fisher-Yates shuffle).
void DrawInto(std::vector<std::string>& pool, std::size_t from) {
    // from must be below pool.size(); on an empty pool the size() - 1 below would wrap around. The
    // std::min keeps the index inside the pool whatever number is drawn.
    const auto last = static_cast<std::int32_t>(pool.size());
    const auto picked = static_cast<std::size_t>(StrongRandom::RandInt(static_cast<std::int32_t>(from), last));
    std::swap(pool[from], pool[std::min(picked, pool.size() - 1)]);
}

}  // namespace

WordLoader::WordLoader(WordLoaderHooks hooks) : hooks_(std::move(hooks)) {}

WordLoader::~WordLoader() { *alive_ = false; }

// A text that does not parse is logged and skipped, so one bad language does not cost the others.
// If none parses, defaults_ stays empty and a later call tries again.
void WordLoader::LoadDefaultWordlists(const std::map<Language, std::string>& wordDictionary) {
    if (!defaults_.empty()) return;  // once per client
    for (const auto& [language, text] : wordDictionary) {
        std::string error;
        std::optional<ZoWordlist> list = ZoWordlist::FromJson(text, error);
        if (!list) {
            LogHelper::Error("Could not parse the built-in word list of " + EnumToString(language) + ": " + error);
            continue;
        }
        defaults_.insert_or_assign(language, std::move(*list));
    }
}

void WordLoader::LoadDefaultWordlistsFrom(const std::filesystem::path& assetsFolder) {
    std::map<Language, std::string> dictionary;
    for (const LanguageRow& row : kLanguageRows) {
        const std::filesystem::path path = assetsFolder / "wordlists" / (std::string(row.localeCode) + ".json");
        std::string text;
        // An unreadable file just leaves its language out, without a log entry;
        // UseWordsForLanguage then turns to English for it.
        if (platform::FileHelper::ReadText(path, text).Ok()) dictionary.insert_or_assign(row.language, std::move(text));
    }
    LoadDefaultWordlists(dictionary);
}

// Replaces the whole active state with copies, so the argument need not outlive the call.
// activeWords_ keeps the raw words for the minimum check in GetWords, and pool_ the cleaned ones
// that are drawn.
void WordLoader::AssignActiveWordsList(const ZoWordlist& wordlist) {
    LogHelper::Debug("Current wordlist is set to '" + wordlist.Id + "', name is '" + wordlist.Name + "'");
    activeName_ = wordlist.Name;
    activeId_ = wordlist.Id;
    activeWords_.clear();
    for (const std::string& word : wordlist.Words) activeWords_.insert(word);
    activeAbsent_ = wordlist.AbsentWordCount;
    hasActive_ = true;
    // Cleaned once per list, not per draw: a long hub list costs its cleaning here only.
    pool_.clear();
    std::unordered_set<std::string> seen;
    for (const std::string& word : activeWords_) {
        std::string clean = TalvenStringExt::SanitizeWord(word);
        // Two different raw words can become the same text once cleaned, so duplicates are tested
        // again here. pool_ is therefore free of repeats and blanks, and may be shorter than
        // activeWords_.
        if (clean.empty() || !seen.insert(clean).second) continue;
        pool_.push_back(std::move(clean));
    }
}

// The pointer leads into defaults_, so it is good only while that entry stays in the map; null
// means the language has no built-in list.
const ZoWordlist* WordLoader::DefaultWordlist(Language language) const {
    const auto found = defaults_.find(language);
    return found == defaults_.end() ? nullptr : &found->second;
}

std::optional<Language> WordLoader::DefaultListLanguage(const std::string& id) const {
    for (const auto& [language, list] : defaults_)
        if (!id.empty() && list.Id == id) return language;
    return std::nullopt;
}

Language WordLoader::UiLanguage() const { return hooks_.uiLanguage ? hooks_.uiLanguage() : Language::English; }

// When the English list is missing too, the active list stays as it was, so callers cannot count
// on a change.
void WordLoader::UseWordsForLanguage(Language language) {
    const ZoWordlist* list = DefaultWordlist(language);
    if (list == nullptr && language != Language::English) {
        LogHelper::Debug("No built-in word list for " + EnumToString(language) + ", using the English one");
        list = DefaultWordlist(Language::English);
    }
    if (list == nullptr) {
        LogHelper::Error("No built-in word list is loaded");
        return;
    }
    AssignActiveWordsList(*list);
}

// Makes a client follow the host's list, looking among the built-in lists, then the local ones,
// then at the hub. Nothing happens for the host, when the role is unknown (no hook or no value),
// or when the id is already active.
void WordLoader::MaybeRequestWordlist(const std::string& id) {
    const std::optional<bool> isHost = hooks_.localPlayerIsHost ? hooks_.localPlayerIsHost() : std::nullopt;
    if (!isHost || *isHost || id.empty() || id == activeId_) return;
    // The id comes from the host's settings: checked before it reaches any lookup or path.
    if (id.size() > kMaxListIdLength || !ZoIO::IsValidWordlistId(id)) {
        LogHelper::Warn("Ignoring the host's word list id '" + TalvenStringExt::SanitizeNick(id) +
                        "': not a word list id");
        return;
    }
    for (const auto& [language, list] : defaults_) {
        if (list.Id == id) {
            AssignActiveWordsList(list);
            return;
        }
    }
    if (hooks_.findLocalList) {
        if (std::shared_ptr<ZoWordlist> local = hooks_.findLocalList(id)) {
            AssignActiveWordsList(*local);
            return;
        }
    }
    if (!hooks_.fetchFromHub) {
        LogHelper::Warn("Cannot download word list '" + id + "': no word-list hub");
        return;
    }
    // The hub may answer after this loader is gone. The callback holds only a weak reference, and
    // must test it before touching any member through this.
    std::weak_ptr<bool> alive = alive_;
    hooks_.fetchFromHub(
        id,
        [this, alive](std::shared_ptr<ZoWordlist> list) {
            if (alive.expired() || !list) return;
            AssignActiveWordsList(*list);
        },
        [id] { LogHelper::Warn("Could not get word list '" + id + "'; the current list stays"); });
}

void WordLoader::FallBackToDefault() { UseWordsForLanguage(UiLanguage()); }

// Returns a copy, because GetWords shuffles what it gets and pool_ must stay whole for the next
// draw. The warnings come on each call, one for each null entry: three nulls log three lines every
// time.
std::vector<std::string> WordLoader::CleanPool() {
    for (std::size_t i = 0; i < activeAbsent_; ++i) {
        const std::string reason = "Wordlist contained a NULL entry: " + activeId_;
        LogHelper::Warn(reason);
        if (hooks_.markShouldSendLogs) hooks_.markShouldSendLogs(reason);
    }
    return pool_;
}

// Gives count buckets of bucketSize words, drawn without repeats while the list is long enough.
// Words in used are avoided, but the drawn ones are not added to it: the caller must do that, or
// later calls may draw them again.
std::vector<std::vector<std::string>> WordLoader::GetWords(int count, int bucketSize,
                                                           std::unordered_set<std::string>* used) {
    if (count <= 0) return {};
    const std::string language = EnumToString(UiLanguage());
    if (!hasActive_ || activeWords_.empty()) {
        LogHelper::Error("Tried to retrieve words but no words were loaded yet! Falling back to default: '" + language +
                         "'");
        FallBackToDefault();
    } else if (activeWords_.size() < kMinimumWords) {
        LogHelper::Warn("Tried to retrieve words but listID '" + activeId_ +
                        "' does not contain enough words! Falling back to default: '" + language + "'");
        FallBackToDefault();
    }
    // A negative bucketSize counts as 0 here; cast directly it would become a huge unsigned
    // number.
    const std::size_t perBucket = static_cast<std::size_t>(std::max(bucketSize, 0));
    const std::size_t needed = static_cast<std::size_t>(count) * perBucket;
    std::vector<std::string> pool = CleanPool();
    // A list can pass the minimum and still be short for this request: 3 buckets of 40 need 120
    // words.
    if (pool.size() < needed) {
        const ZoWordlist* fallback = DefaultWordlist(UiLanguage());
        if (fallback == nullptr) fallback = DefaultWordlist(Language::English);
        // The fallback is looked up in the same order as in FallBackToDefault, so comparing ids
        // avoids loading the active list a second time.
        if (fallback != nullptr && fallback->Id != activeId_) {
            LogHelper::Warn("Tried to retrieve " + std::to_string(needed) + " words but listID '" + activeId_ +
                            "' holds only " + std::to_string(pool.size()) +
                            " distinct words! Falling back to default: '" + language + "'");
            FallBackToDefault();
            pool = CleanPool();
        }
    }

    std::vector<std::string> candidates;
    if (used != nullptr) {
        for (const std::string& word : pool) {
            if (!used->contains(word)) candidates.push_back(word);
        }
        // The unused words must exceed the need times the margin; an exact match already restarts
        // the cycle. After that the whole pool is open again, including words drawn a moment ago.
        if (!(static_cast<double>(needed) * kUnusedPoolMargin < static_cast<double>(candidates.size()))) {
            used->clear();  // the list ran short: the cycle starts over
            candidates = pool;
        }
    } else {
        candidates = pool;
    }

    std::vector<std::vector<std::string>> buckets(static_cast<std::size_t>(count));
    if (candidates.empty()) {
        LogHelper::Error("No words to draw from in word list '" + activeId_ + "'");
        // The buckets keep their full size but hold empty strings, so callers can still index
        // them.
        for (auto& bucket : buckets) bucket.assign(perBucket, std::string());
        return buckets;
    }
    if (candidates.size() >= needed) {
        // After these steps the first needed slots hold a random sample without repeats; the rest
        // of the vector is not used.
        for (std::size_t i = 0; i < needed; ++i) DrawInto(candidates, i);
        for (std::size_t b = 0; b < buckets.size(); ++b) {
            // The slices do not overlap: with perBucket 4, bucket 1 takes slots 4 to 7, so no word
            // is in two buckets.
            buckets[b].assign(candidates.begin() + static_cast<std::ptrdiff_t>(b * perBucket),
                              candidates.begin() + static_cast<std::ptrdiff_t>((b + 1) * perBucket));
        }
        return buckets;
    }
    // Even the built-in list is short: each bucket is drawn on its own, so words repeat
    // across buckets (and within one only when the list is shorter than a bucket).
    LogHelper::Warn("Word list '" + activeId_ + "' holds only " + std::to_string(candidates.size()) +
                    " distinct words for " + std::to_string(needed) + " asked: words repeat across buckets");
    for (auto& bucket : buckets) {
        for (std::size_t i = 0; i < perBucket; ++i) {
            // With 3 candidates and perBucket 5 the slots run 0, 1, 2, 0, 1. Each return to slot 0
            // shuffles anew, only as far as needed: 3 draws at i = 0, then 2 at i = 3. A word thus
            // comes back only after all the others had their turn.
            const std::size_t slot = i % candidates.size();
            if (slot == 0) {
                for (std::size_t k = 0; k < std::min(perBucket - i, candidates.size()); ++k) DrawInto(candidates, k);
            }
            bucket.push_back(candidates[slot]);
        }
    }
    return buckets;
}

// Passes no used set, so successive calls can return the same word. The result is empty when there
// is nothing to draw from.
std::string WordLoader::GetRandomWord() {
    auto buckets = GetWords(1, 1, nullptr);
    return buckets.empty() || buckets[0].empty() ? std::string() : buckets[0][0];
}

}  // namespace scrivora
