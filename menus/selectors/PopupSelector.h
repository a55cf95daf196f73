#pragma once
// A field that shows the current choice among numbered options, opens a dialogue to
// change it, steps through the options with previous and next buttons and remembers the
// choice under its hierarchy identifier (the indices joined by ","). The selection is
// stored on every hand-over from the dialogue and when the stored one was missing or
// invalid; SetValue/SetValues from code do not store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/text/LocalizedReferences.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class PU_Dialogue;
class TextPostProcessor;
class RefreshDelayedLayout;

class PopupSelector : public platform::Component {
public:
    explicit PopupSelector(MenuWidgetServices services) : services_(services) {}

    platform::Handle<PU_Dialogue> ChooseDialogue;
    std::vector<std::int32_t> DefaultValues;
    bool PersistValues = true;
    std::vector<platform::Handle<platform::Button>> AdditionalButtons;
    platform::Event<> OnValueChanged;
    std::optional<std::vector<std::int32_t>> SelectedItems;

    std::int32_t SingleItem() const;
    template <typename T>
    std::vector<T> GetSelectedValues() const {
        std::vector<T> values;
        if (SelectedItems)
            for (std::int32_t v : *SelectedItems) values.push_back(static_cast<T>(v));
        return values;
    }

    void Open();
    void NextValue();
    void PrevValue();
    void SetValue(std::int32_t index) { SetValues({index}); }
    void SetValues(const std::vector<std::int32_t>& values);
    // From the dialogues: the chosen indices and the number of options.
    void ReceiveSelectedValues(const std::vector<std::int32_t>& values, std::size_t total);
    void SaveData();
    std::vector<std::int32_t> LoadData();
    const std::string& Identifier();

protected:
    void OnStarted() override { StartHandling(); }
    virtual void StartHandling();
    virtual void OnUpdateValues(const std::vector<std::int32_t>& values);
    const MenuWidgetServices& Services() const { return services_; }

private:
    MenuWidgetServices services_;
    std::string pp_identifier;
};

class PopupSelectorHasText : public PopupSelector {
public:
    using PopupSelector::PopupSelector;

    std::vector<LocalizedText> LocalisedMap;
    std::vector<std::string> StaticMap;
    platform::Handle<platform::Label> TextField;

    void UpdateText(const std::vector<std::int32_t>& selection);
    std::string GetTextByIndex(std::int32_t index) const;
    void LangChanged();

protected:
    void StartHandling() override;
    void OnDestroyed() override { language_.Reset(); }

private:
    platform::Event<>::Scoped language_;
};

class PopupSelectorText final : public PopupSelectorHasText {
public:
    using PopupSelectorHasText::PopupSelectorHasText;
    std::string Separator = ",";
    platform::Handle<TextPostProcessor> PostProcessor;

protected:
    void OnUpdateValues(const std::vector<std::int32_t>& values) override;
};

class PopupSelectorSingleImageText final : public PopupSelectorHasText {
public:
    using PopupSelectorHasText::PopupSelectorHasText;
    platform::Handle<platform::Image> Image;
    std::vector<std::shared_ptr<const platform::Sprite>> SpriteMapping;
    platform::Handle<scrivora::RefreshDelayedLayout> RefreshDelayedLayout;

protected:
    void OnUpdateValues(const std::vector<std::int32_t>& values) override;
};

class PopupSelectorImage final : public PopupSelector {
public:
    using PopupSelector::PopupSelector;
    // The image template: whoever builds the selector supplies how one option image is made
    // under the host; without one no images are added.
    Callback<platform::Image*(platform::SceneObject& host)> ImageOptionProto;
    platform::Handle<platform::SceneObject> ImageOptionHost;
    std::vector<std::shared_ptr<const platform::Sprite>> SpriteMapping;
    std::vector<platform::Handle<platform::SceneObject>> IgnoreChildrenForDestroy;

protected:
    void OnUpdateValues(const std::vector<std::int32_t>& values) override;
};

}  // namespace scrivora
