#pragma once
// The word loader as the lobby, the match settings and the reconnection sequence reach it
// (net/party/WordListSelection). Each client's match context holds one over its loader
// (MatchContext::WordSelection), which the root hands to those users.
#include "match/words/WordLoader.h"
#include "net/party/WordListSelection.h"

namespace scrivora {

class WordLoaderSelection final : public WordListSelection {
public:
    explicit WordLoaderSelection(WordLoader& loader) : loader_(loader) {}

    void MaybeRequestWordlist(const std::string& id) override { loader_.MaybeRequestWordlist(id); }
    std::string ActiveWordlistId() const override { return loader_.ActiveWordlistId(); }
    std::string ActiveWordlistName() const override { return loader_.ActiveWordlistName(); }
    BuiltInList UseBuiltInListForCurrentLanguage() override {
        loader_.UseWordsForLanguage(loader_.UiLanguage());
        return {loader_.ActiveWordlistId(), loader_.ActiveWordlistName()};
    }

private:
    WordLoader& loader_;
};

}  // namespace scrivora
