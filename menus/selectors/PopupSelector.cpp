// A field showing the current choice that opens a dialogue to change it and steps through the
// options.
#include "menus/selectors/PopupSelector.h"

#include "app/text/ApplySmartToText.h"
#include "app/text/Localisation.h"
#include "core/scene/TransformExtensions.h"
#include "menus/selectors/PopupDialogues.h"
#include "menus/widgets/MenuText.h"
#include "ui/buttons/ZoButtonInactive.h"
#include "ui/layout/RefreshDelayedLayout.h"
#include "ui/text/TextPostProcessing.h"

namespace scrivora {

// Holds the chosen option indices and keeps the display, the dialogue and the store in step with
// them. Code sets a selection through SetValues and dialogues deliver one through
// ReceiveSelectedValues; both fill SelectedItems before calling OnUpdateValues. Subclasses
// override that hook to draw text or images, and each version ends by raising OnValueChanged, so
// listeners run after the redraw. LoadData restores the stored choice or falls back to
// DefaultValues. With nothing selected, SingleItem reads as 0, the same as a choice of the first
// option.
std::int32_t PopupSelector::SingleItem() const {
    return SelectedItems && !SelectedItems->empty() ? SelectedItems->front() : 0;
}

void PopupSelector::StartHandling() {
    // A selection made before the start, by SetValues or LoadData, is kept; the defaults only fill
    // an unset one.
    if (!SelectedItems) SelectedItems = DefaultValues;
}

// The overrides do not call this version, so each has to raise the event itself.
void PopupSelector::OnUpdateValues(const std::vector<std::int32_t>&) { OnValueChanged.Invoke(); }

const std::string& PopupSelector::Identifier() {
    // Worked out on first use and then kept, so loading and saving use the same key even if the
    // object is moved in the hierarchy in between.
    if (pp_identifier.empty()) pp_identifier = TransformExtensions::GetObjectHierarchyIdentifier(Object());
    return pp_identifier;
}

void PopupSelector::Open() {
    services_.ClickSound();
    // The selection is passed on as an optional, since the dialogues treat unset as a case of its
    // own.
    if (auto* dialogue = ChooseDialogue.Get()) dialogue->Load(SelectedItems, true);
}

void PopupSelector::NextValue() {
    services_.NavigateRightSound();
    // The selector does not change SelectedItems here; the dialogue picks the next index and
    // returns it through ReceiveSelectedValues.
    if (auto* dialogue = ChooseDialogue.Get()) dialogue->SetNextValue();
}

void PopupSelector::PrevValue() {
    services_.NavigateLeftSound();
    if (auto* dialogue = ChooseDialogue.Get()) dialogue->SetPrevValue();
}

void PopupSelector::SetValues(const std::vector<std::int32_t>& values) {
    // Moves the dialogue's marks without opening it. This precedes OnUpdateValues because
    // GetTextByIndex may read the entry marked as chosen.
    if (auto* dialogue = ChooseDialogue.Get()) dialogue->Load(values, false);
    SelectedItems = values;
    OnUpdateValues(*SelectedItems);
}

void PopupSelector::ReceiveSelectedValues(const std::vector<std::int32_t>& values, std::size_t total) {
    SelectedItems = values;
    OnUpdateValues(*SelectedItems);
    // Saving follows the event, so if a listener sets another selection, that newer one is
    // written.
    SaveData();
    services_.BackSound();
    for (const auto& handle : AdditionalButtons)
        if (auto* button = handle.Get()) ZoButtonHelper::SetZoInteractable(*button, total > 1);
}

void PopupSelector::SaveData() {
    if (!PersistValues) return;
    services_.SaveAndFlush(Identifier(), JoinInts(SelectedItems.value_or(std::vector<std::int32_t>{})));
}

std::vector<std::int32_t> PopupSelector::LoadData() {
    if (!PersistValues) {
        // Fills SelectedItems when it is unset, which makes the dereferences below valid.
        StartHandling();
        SetValues(*SelectedItems);
        return *SelectedItems;
    }
    const auto& store = services_.Store();
    std::optional<std::vector<std::int32_t>> stored;
    if (store.HasKey(Identifier()))
        if (const auto text = store.GetString(Identifier())) {
            std::vector<std::int32_t> values;
            bool valid = true;
            for (const std::string& part : SplitOn(*text, ',')) {
                const auto value = TryParseInt(part);
                // One bad part rejects the whole text: "1,x,3" stops at "x", and stored stays
                // unset rather than becoming {1}.
                if (!value) {
                    valid = false;
                    break;
                }
                values.push_back(*value);
            }
            if (valid) stored = std::move(values);
        }
    if (stored) {
        SetValues(*stored);
    } else {
        SetValues(DefaultValues);
        // Storing the defaults gives the key a valid value for the next load. A selection that was
        // read back is not written again.
        SaveData();
    }
    return *SelectedItems;
}

// --- with text ---

void PopupSelectorHasText::StartHandling() {
    PopupSelector::StartHandling();
    // LocalisedMap is checked once, here, so it has to be filled before the start for the text to
    // follow language changes. The callback captures this, which is why OnDestroyed resets the
    // subscription.
    if (!LocalisedMap.empty())
        if (auto* changed = Services().LanguageChanged()) language_ = {*changed, [this] { LangChanged(); }};
}

void PopupSelectorHasText::LangChanged() { UpdateText(SelectedItems.value_or(std::vector<std::int32_t>{})); }

void PopupSelectorHasText::UpdateText(const std::vector<std::int32_t>& selection) {
    auto* field = TextField.Get();
    if (!field) return;
    // Shows the first index only; an empty selection clears the field.
    field->SetText(selection.empty() ? std::string() : GetTextByIndex(selection.front()));
}

// Tries the localised captions, then the static ones, then the label of the entry marked as
// chosen, and last the number itself. With 2 static captions, no localised ones and no chosen
// entry, index 1 gives the second caption and index 3 gives "3".
std::string PopupSelectorHasText::GetTextByIndex(std::int32_t index) const {
    const auto within = [index](std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; };
    if (!LocalisedMap.empty() && within(LocalisedMap.size())) {
        const LocalizedText& text = LocalisedMap[static_cast<std::size_t>(index)];
        if (Services().loc) return Services().loc->GetFromTable(text.table, text.entry);
        // Without a localisation service the entry's key stands in for its text.
        return text.entry;
    }
    if (!StaticMap.empty() && within(StaticMap.size())) return StaticMap[static_cast<std::size_t>(index)];
    for (auto* entry : Object().GetComponentsInChildren<PU_ChooseItemDialogueEntry>(true)) {
        if (!entry->CurrentlySelected) continue;
        if (auto* label = entry->Text.Get()) {
            // An ApplySmartToText on the label takes precedence over the label's plain text.
            if (auto* smart = label->Object().GetComponent<ApplySmartToText>()) return smart->GetText();
            if (!label->Text().empty()) return label->Text();
        }
        break;
    }
    return std::to_string(index);
}

void PopupSelectorText::OnUpdateValues(const std::vector<std::int32_t>& values) {
    if (auto* field = TextField.Get()) {
        std::string text;
        if (values.size() <= 1) {
            UpdateText(values);
            // UpdateText has written the field, and the text is read back so that the
            // post-processor below handles one caption and a joined list alike.
            text = field->Text();
        } else {
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The separator goes before every caption but the first: captions "A" and "C" with
                // the default separator give "A,C".
                if (i > 0) text += Separator;
                text += GetTextByIndex(values[i]);
            }
        }
        // An empty selection skips the post-processor, so the field stays empty.
        if (!values.empty())
            if (auto* post = PostProcessor.Get()) text = post->ProcessText(text);
        field->SetText(text);
    }
    OnValueChanged.Invoke();
}

void PopupSelectorSingleImageText::OnUpdateValues(const std::vector<std::int32_t>& values) {
    UpdateText(values);
    if (auto* image = Image.Get(); image && !values.empty()) {
        const std::int32_t first = values.front();
        // An index without a sprite leaves the previous picture in place.
        if (first >= 0 && static_cast<std::size_t>(first) < SpriteMapping.size())
            image->SetSprite(SpriteMapping[static_cast<std::size_t>(first)]);
    }
    // Asked for after text and sprite are set, so the layout is refreshed with the new content.
    if (auto* refresh = RefreshDelayedLayout.Get()) refresh->RefreshDelayed();
    OnValueChanged.Invoke();
}

void PopupSelectorImage::OnUpdateValues(const std::vector<std::int32_t>& values) {
    if (auto* host = ImageOptionHost.Get()) {
        for (auto* child : host->Children()) {
            bool keep = false;
            // Children on the ignore list survive each rebuild; the others are removed so that old
            // option images do not pile up.
            for (const auto& kept : IgnoreChildrenForDestroy) keep = keep || kept.Get() == child;
            if (!keep) platform::SceneObject::DestroyImmediate(child);
        }
        for (std::int32_t value : values) {
            platform::Image* image = ImageOptionProto ? ImageOptionProto(*host) : nullptr;
            // An image is made for each value even if no sprite belongs to it; it then keeps what
            // the template gave it.
            if (image && value >= 0 && static_cast<std::size_t>(value) < SpriteMapping.size())
                image->SetSprite(SpriteMapping[static_cast<std::size_t>(value)]);
        }
    }
    OnValueChanged.Invoke();
}

}  // namespace scrivora
