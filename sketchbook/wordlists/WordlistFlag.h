#pragma once
// The badge on a word-list row: the content-warning glyph in the colour of the hub's
// verdict, and the subscribed and published marks (a badge may lack them). Badges are
// registered under the list id and the save id they were configured with, so a change of
// one list (subscribed, published, verdict) reaches every row that shows it. The registry
// is the client's (one per client); a destroyed badge takes its keys, with every badge
// under them, out of it. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/collections/MultiValueDictionary.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace scrivora {

class WordlistFlag;

class WordlistFlagRegistry {
public:
    using Badges = std::vector<platform::Handle<WordlistFlag>>;

    WordlistFlagRegistry() = default;
    WordlistFlagRegistry(const WordlistFlagRegistry&) = delete;
    WordlistFlagRegistry& operator=(const WordlistFlagRegistry&) = delete;
    // The badges can outlive the registry (the client's parts go before its scenes at
    // shutdown): they forget it rather than reach into it as they go.
    ~WordlistFlagRegistry();

    void Add(const std::string& key, WordlistFlag& flag);
    // Takes the key out with every badge under it.
    void Remove(const std::string& key) { flags_.Remove(key); }
    // False for an empty key, else whether the key is registered.
    bool TryGetIfExists(const std::string& key, Badges*& badges);
    std::size_t Count() const { return flags_.Count(); }

    // Every live badge of the list: once for its Id, then once for its SaveId.
    void InformSubChange(const ZoWordlist& list, bool subscribed);
    void InformPubChange(const ZoWordlist& list, bool published);
    void InformContentChange(const ZoWordlist& list, ContentFlag flag);
    void PerformBoth(const ZoWordlist& list, const std::function<void(std::vector<WordlistFlag*>&)>& action);

private:
    MultiValueDictionary<std::string, platform::Handle<WordlistFlag>> flags_;
};

class WordlistFlag final : public platform::Component {
public:
    platform::Handle<platform::Image> FlagGlyphBG;
    platform::Handle<platform::SceneObject> Flag;
    platform::Color RestrictedColor{0.96f, 0.66f, 0.18f, 1};
    platform::Color BlockedColor{0.85f, 0.2f, 0.2f, 1};
    platform::Handle<platform::SceneObject> Subbed;
    platform::Handle<platform::SceneObject> Uploaded;
    // The client's registry; none: the badge only shows what it is given.
    WordlistFlagRegistry* Registry = nullptr;

    std::string Id, SId;

    void Configure(const std::string& listId, const std::string& saveId, ContentFlag flag, bool subscribed,
                   bool uploaded);
    void Configure(const ZoWordlist& list, bool subscribed, bool uploaded) {
        Configure(list.Id, list.SaveId, list.Flag, subscribed, uploaded);
    }
    void Configure(const WordlistMetaInfo& hit, ContentFlag flag, bool subscribed, bool uploaded) {
        Configure(hit.Id, std::string(), flag, subscribed, uploaded);
    }
    static void SetFlag(WordlistFlag& badge, ContentFlag flag);

protected:
    void OnDestroyed() override;
};

}  // namespace scrivora
