#pragma once
// The active word list of one client and the random words drawn from it: buckets of
// distinct words to choose from, and single words wherever one must be filled in. Every
// client follows the host's list, so any peer can take over as host with the same words.
// The built-in lists (one per interface language, assets/wordlists/) are the fallback
// whenever the active list is missing or short.
//
// Drawing never runs without bound: the pool is cleaned (SanitizeWord) and de-duplicated
// first, and a pool too small for the request falls back to the built-in list; when even
// that is short, words repeat across buckets (with a warning). Main thread only.
#include "core/RequiredHook.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "match/wordlist/ZoWordlist.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

// What the loader asks of the rest of the program; the composition root fills these per
// client. Every member may stay empty.
struct WordLoaderHooks {
    // The persisted interface language (Localisation::ActiveLanguage). Empty: English.
    RequiredHook<Language()> uiLanguage{"WordLoaderHooks", "uiLanguage"};
    // Whether the local player is the match's (or lobby's) host: nothing while the host's
    // presence is unknown (MaybeRequestWordlist then does nothing).
    RequiredHook<std::optional<bool>()> localPlayerIsHost{"WordLoaderHooks", "localPlayerIsHost"};
    // The word lists held on the device (own, subscribed, cached; the sketchbook's
    // HasWordlistLocally). Empty: only the built-in lists are found.
    RequiredHook<std::shared_ptr<ZoWordlist>(const std::string& id)> findLocalList{"WordLoaderHooks", "findLocalList"};
    // Downloads a list from the word-list hub and calls exactly one of the two back on the
    // main thread (a deleted list counts as failed). Empty: fails at once.
    RequiredHook<void(const std::string& id, std::function<void(std::shared_ptr<ZoWordlist>)> onList,
                      std::function<void()> onFailed)>
        fetchFromHub{"WordLoaderHooks", "fetchFromHub"};
    // LoggingClient::MarkShouldSendLogs. Empty: the reason is only logged.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"WordLoaderHooks", "markShouldSendLogs"};
};

class WordLoader {
public:
    // An active list with fewer entries is too short.
    static constexpr std::size_t kMinimumWords = ZoWordlist::MIN_WORDSET_WORDS;
    // A pool without the used words serves only while it holds more than this many times
    // the words asked for.
    static constexpr double kUnusedPoolMargin = 1.25;
    // Longest accepted list id from the host: a hub code.
    static constexpr std::size_t kMaxListIdLength = ZoWordlist::WORDLIST_CODE_LENGTH;

    explicit WordLoader(WordLoaderHooks hooks = {});
    ~WordLoader();
    WordLoader(const WordLoader&) = delete;
    WordLoader& operator=(const WordLoader&) = delete;

    // The built-in lists from their JSON texts (the word dictionary); parsed once, a list
    // that does not parse is logged and skipped.
    void LoadDefaultWordlists(const std::map<Language, std::string>& wordDictionary);
    // Reads assets/wordlists/<locale>.json for every language that has one.
    void LoadDefaultWordlistsFrom(const std::filesystem::path& assetsFolder);

    void AssignActiveWordsList(const ZoWordlist& wordlist);
    // The built-in list of the language; a language without one uses English (logged).
    void UseWordsForLanguage(Language language);
    // On a client, follows the host's list id: from the device at once, else downloaded
    // (the previous list stays until it arrives, and when the download fails).
    void MaybeRequestWordlist(const std::string& id);

    // count buckets of bucketSize words; words in `used` are avoided while enough others
    // remain (then `used` is emptied). Never adds to `used`.
    std::vector<std::vector<std::string>> GetWords(int count, int bucketSize, std::unordered_set<std::string>* used);
    // One random word; no used set is read or changed.
    std::string GetRandomWord();

    const std::string& ActiveWordlistId() const { return activeId_; }
    const std::string& ActiveWordlistName() const { return activeName_; }
    const WireOrderedSet<std::string>& ActiveWords() const { return activeWords_; }
    const ZoWordlist* DefaultWordlist(Language language) const;
    // The language whose built-in list has this id; none for another list.
    std::optional<Language> DefaultListLanguage(const std::string& id) const;
    Language UiLanguage() const;
    WordLoaderHooks& Hooks() { return hooks_; }

private:
    void FallBackToDefault();
    // The cleaned pool of the active list, after reporting its absent entries.
    std::vector<std::string> CleanPool();

    WordLoaderHooks hooks_;
    std::map<Language, ZoWordlist> defaults_;
    std::string activeId_;
    std::string activeName_;
    WireOrderedSet<std::string> activeWords_;
    std::vector<std::string> pool_;  // the active words cleaned, distinct, in list order
    std::size_t activeAbsent_ = 0;
    bool hasActive_ = false;
    // Lets a download that finishes after this loader is gone see that.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
