// The word-list row badges: the content-warning glyph and the subscribed and published marks.
#include "sketchbook/wordlists/WordlistFlag.h"

namespace scrivora {

// Stores a handle, not ownership, so readers of the table must test Get() for null, as PerformBoth
// does.
void WordlistFlagRegistry::Add(const std::string& key, WordlistFlag& flag) {
    flags_.Add(key, platform::Handle<WordlistFlag>(&flag));
}

bool WordlistFlagRegistry::TryGetIfExists(const std::string& key, Badges*& badges) {
    badges = nullptr;
    if (key.empty()) return false;
    return flags_.TryGetValue(key, badges);
}

// Looks each key up on its own, so a list with an empty or unregistered SaveId still reaches the
// badges under its Id. With equal ids the action runs twice on the same badges, so it must bear
// repeating.
void WordlistFlagRegistry::PerformBoth(const ZoWordlist& list,
                                       const std::function<void(std::vector<WordlistFlag*>&)>& action) {
    for (const std::string* key : {&list.Id, &list.SaveId}) {
        Badges* badges = nullptr;
        if (!TryGetIfExists(*key, badges)) continue;
        // The action gets a fresh vector without the dead handles; it can be empty.
        std::vector<WordlistFlag*> live;
        for (const auto& badge : *badges) {
            if (WordlistFlag* flag = badge.Get()) live.push_back(flag);
        }
        action(live);
    }
}

void WordlistFlagRegistry::InformSubChange(const ZoWordlist& list, bool subscribed) {
    PerformBoth(list, [subscribed](std::vector<WordlistFlag*>& badges) {
        for (WordlistFlag* badge : badges) {
            if (auto* mark = badge->Subbed.Get()) mark->SetActive(subscribed);
        }
    });
}

void WordlistFlagRegistry::InformPubChange(const ZoWordlist& list, bool published) {
    PerformBoth(list, [published](std::vector<WordlistFlag*>& badges) {
        for (WordlistFlag* badge : badges) {
            if (auto* mark = badge->Uploaded.Get()) mark->SetActive(published);
        }
    });
}

void WordlistFlagRegistry::InformContentChange(const ZoWordlist& list, ContentFlag flag) {
    PerformBoth(list, [flag](std::vector<WordlistFlag*>& badges) {
        for (WordlistFlag* badge : badges) WordlistFlag::SetFlag(*badge, flag);
    });
}

void WordlistFlag::Configure(const std::string& listId, const std::string& saveId, ContentFlag flag, bool subscribed,
                             bool uploaded) {
    // An empty id is neither stored nor registered, as TryGetIfExists would refuse it anyway. The
    // WordlistMetaInfo overload passes an empty save id and so registers under one key.
    if (!listId.empty()) {
        Id = listId;
        if (Registry) Registry->Add(listId, *this);
    }
    if (!saveId.empty()) {
        SId = saveId;
        if (Registry) Registry->Add(saveId, *this);
    }
    SetFlag(*this, flag);
    if (auto* subbed = Subbed.Get()) {
        subbed->SetActive(subscribed);
        if (auto* up = Uploaded.Get()) up->SetActive(uploaded);
    }
}

void WordlistFlag::SetFlag(WordlistFlag& badge, ContentFlag flag) {
    auto* glyph = badge.Flag.Get();
    if (glyph == nullptr) return;
    glyph->SetActive(flag != ContentFlag::Ok);
    auto* background = badge.FlagGlyphBG.Get();
    if (background == nullptr) return;
    // Only Restricted and Blocked choose a colour; Ok leaves the last one in place.
    if (flag == ContentFlag::Restricted) background->color = badge.RestrictedColor;
    if (flag == ContentFlag::Blocked) background->color = badge.BlockedColor;
}

// A badge under two keys is met twice; the second time its Registry is already null and the test
// skips it. A badge that points to another registry keeps it.
WordlistFlagRegistry::~WordlistFlagRegistry() {
    for (const auto& [key, badges] : flags_)
        for (const auto& badge : badges)
            if (WordlistFlag* flag = badge.Get(); flag != nullptr && flag->Registry == this) flag->Registry = nullptr;
}

void WordlistFlag::OnDestroyed() {
    // Null when the badge never had a registry or the registry went first.
    if (Registry == nullptr) return;
    if (!Id.empty()) Registry->Remove(Id);
    if (!SId.empty()) Registry->Remove(SId);
}

}  // namespace scrivora
