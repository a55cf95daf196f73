#pragma once
// The modifier section of the match settings page: one modifier (none, invisible, gravity,
// pixel art), the pixel-art grid size and anonymous voting, each a pending change until
// OK. The grid size is available only with pixel art.
#include <string>
#include <vector>

#include "core/TextLookup.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Toggle.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/forms/readonly/ReadOnlyHub.h"
#include "ui/helpers/SmallComponents.h"

namespace scrivora {

struct MatchSettingsServices;

// The UI text key of a grid size (0 Coarse, 1 Normal, 2 Fine, 3 VeryFine); any other
// value is a caller error and throws std::invalid_argument.
std::string GetPAOptionKey(int granularity);

class GameModifierSettings final : public MatchOptionSegment {
public:
    explicit GameModifierSettings(const MatchSettingsServices& services) : services_(services) {}

    platform::Handle<DropdownSlider> PixelArtGranularity;
    platform::Handle<platform::Toggle> NonToggle, GravityToggle, InvisibleToggle, PixelArtToggle;
    platform::Handle<SetUIUnavailable> PixelArtGridSizeAvailable;
    platform::Handle<scrivora::ReadOnlyHub> PixelArtGranularityReadOnly;
    platform::Handle<platform::Toggle> AnonymousVoting;

    bool HasPASlider() const { return static_cast<bool>(PixelArtGranularity); }

    using MatchOptionSegment::SetValues;
    void SetValues(MatchOptions& matchOptions) override;
    void SetValues(const GameSpec* spec) override;

    void OnToggleChange();
    void OnAnonVoteChanged();
    void OnPixelArtGranularityChanged(int granularity);
    void PopulatePixelArtGranularity();
    // ML is shown: pixel art gives way to no modifier (recorded as a change).
    void DisablePixelArtIfNeeded();

    // The modifier the toggles select now.
    GameSpecialMode SelectedModifier() const;

protected:
    void SetUpSection() override;

private:
    void ShowGridSizeAvailable(bool pixelArt, bool editable);

    const MatchSettingsServices& services_;
    bool host_ = false;
    std::vector<platform::Event<bool>::Scoped> toggleListeners_;
    platform::Event<int>::Scoped granularityListener_;
};

// The lobby's label of the active modifier: its name and icon (none for no modifier).
class GameModifierLabel final : public platform::Component {
public:
    // texts: the UI texts (none: the keys); languageChanged: raised when they change.
    explicit GameModifierLabel(const TextLookup* texts, platform::Event<>* languageChanged = nullptr)
        : texts_(texts), languageChanged_(languageChanged) {}

    platform::Handle<platform::Label> ModLabel;
    platform::Handle<platform::SceneObject> ModifierImage;  // the icon's object
    platform::Handle<platform::SceneObject> GravitySprite, InvisibleSprite, PixelArtSprite;
    platform::Handle<platform::SceneObject> HLG;

    void Set(GameSpecialMode modifier);
    GameSpecialMode LastModifier() const { return lastModifier_; }
    static std::string LabelKey(GameSpecialMode modifier);

protected:
    void OnStarted() override;
    void OnDestroyed() override { languageSubscription_.Reset(); }

private:
    const TextLookup* texts_;
    platform::Event<>* languageChanged_;
    platform::Event<>::Scoped languageSubscription_;
    GameSpecialMode lastModifier_ = GameSpecialMode::Normal;
};

}  // namespace scrivora
