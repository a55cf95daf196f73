#pragma once
// The key distributor the boxes use until the menus bring theirs: polls the keyboard each
// frame and runs every listener of a key pressed in that frame, in the order they came.
#include <map>
#include <vector>

#include "app/dialogs/DialogServices.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Input.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class DefaultKeyDistributor final : public platform::Component, public DialogKeyEvents {
public:
    explicit DefaultKeyDistributor(platform::Input* input = nullptr) : input_(input) {}

    ListenerId AddListener(platform::KeyCode key, std::function<void()> listener) override;
    void RemoveListener(platform::KeyCode key, ListenerId id) override;
    // Runs the listeners of `key` (as a press would).
    void Dispatch(platform::KeyCode key);
    std::size_t ListenerCount(platform::KeyCode key) const;

protected:
    void OnUpdate() override;

private:
    struct Entry {
        ListenerId id;
        Callback<void()> listener;
    };
    platform::Input* input_;
    std::map<platform::KeyCode, std::vector<Entry>> listeners_;
    ListenerId next_ = 1;
};

}  // namespace scrivora
