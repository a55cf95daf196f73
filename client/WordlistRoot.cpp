// Builds the word-list registry, badges and hub client, with the loader's download steps on a
// kept-alive component.
#include "client/WordlistRoot.h"

#include "account/MakersService.h"
#include "core/EnumNames.h"

namespace scrivora {
namespace {

// Owns the loader's download steps; kept across scenes with its object.
class WordlistDownloads final : public platform::Component {};

WordlistRegistry::BuiltInSource BuiltInsOf(WordLoader& words) {
    // The built-in lists load with the match framework's assets, before this root.
    auto lists = std::make_shared<std::vector<std::shared_ptr<ZoWordlist>>>();
    for (const auto& [language, name] : EnumNames<Language>::kValues) {
        if (const ZoWordlist* list = words.DefaultWordlist(language))
            lists->push_back(std::make_shared<ZoWordlist>(*list));
    }
    return [lists] { return *lists; };
}

WordlistHubDependencies HubDependencies(WordlistRootDependencies& d) {
    WordlistHubDependencies hub{d.http, [address = d.hubAddress] { return address; }, std::move(d.identity),
                                [] { return Ticks::LocalNow(); }};
    hub.files = &d.files;
    return hub;
}

}  // namespace

WordlistRoot::WordlistRoot(WordlistRootDependencies d)
    : registry(d.files, BuiltInsOf(d.words)),
      hub(HubDependencies(d)),
      steps_(d.persistent.AddComponent<WordlistDownloads>()) {}

WordlistRoot::~WordlistRoot() {
    // The loader outlives this root: it must not call into it afterwards.
    if (hooks_ != nullptr) {
        hooks_->findLocalList = nullptr;
        hooks_->fetchFromHub = nullptr;
    }
}

void WordlistRoot::InstallLoaderHooks(WordLoaderHooks& hooks) {
    hooks_ = &hooks;
    hooks.findLocalList = [this](const std::string& id) { return registry.HasWordlistLocally(id); };
    hooks.fetchFromHub = [this](const std::string& id, std::function<void(std::shared_ptr<ZoWordlist>)> onList,
                                std::function<void()> onFailed) {
        platform::Component* owner = steps_.Get();
        if (owner == nullptr || hub.WordlistControllerRoute().empty()) {
            if (onFailed) onFailed();
            return;
        }
        auto failed = std::make_shared<std::function<void()>>(std::move(onFailed));
        // Following the host is no new use of its list: only the host's choice counts one.
        hub.FetchListById(
            *owner, id, /*increasePopularity=*/false,
            [onList](const std::shared_ptr<ZoWordlist>& list) { onList(list); },
            [failed] {
                if (*failed) (*failed)();
            },
            [failed] {
                if (*failed) (*failed)();
            });
    };
}

}  // namespace scrivora
