// The chat-group links panel: copies group numbers and opens join links, refusing anything but web
// addresses.
#include "ui/forms/rows/QQLinkBtn.h"

#include "core/log/LogHelper.h"
#include "core/UrlOpener.h"
#include "platform/ui/Clipboard.h"

namespace scrivora {

// A null picture leaves the image's sprite as it is. The listeners capture this unit and read its
// label and link when clicked, not now.
void QQLinkBtnUnit::Init(int groupIndex, const std::string& groupNumber, const std::string& joinGroupUrl,
                         std::shared_ptr<const platform::Sprite> groupQRCodeImage) {
    if (groupQRCodeImage) {
        if (auto* image = GroupQRCodeImage.Get()) image->SetSprite(std::move(groupQRCodeImage));
    }
    if (auto* number = GroupNumberText.Get()) number->SetText(groupNumber);
    if (auto* name = GroupNameText.Get()) {
        const std::string group = std::to_string(groupIndex);
        // With index 2 and number 123 the merged title reads "官方2群： 123"; otherwise it is "官方2群："
        // and the number appears only in its own label.
        name->SetText(isMergedTitle ? "官方" + group + "群： " + groupNumber : "官方" + group + "群：");
    }
    joinGroupURL_ = joinGroupUrl;
    if (auto* copy = CopyGroupNumberBtn.Get()) copy->SetOnlyListener([this] { CopyGroupNumber(); });
    if (auto* open = OpenJoinLinkBtn.Get()) open->SetOnlyListener([this] { OpenJoinLink(); });
}

// Copies what the number label shows, as the unit keeps no number of its own; without the label
// the clipboard stays untouched.
void QQLinkBtnUnit::CopyGroupNumber() {
    auto* number = GroupNumberText.Get();
    if (number != nullptr) platform::Clipboard::Current().SetText(number->Text());
}

void QQLinkBtnUnit::OpenJoinLink() {
    // The links are screen settings; anything but a web address is refused.
    if (!UrlOpener::IsOpenable(joinGroupURL_)) {
        LogHelper::Warn("Group join link is not a web address; not opened");
        return;
    }
    // Tested after the address, so a refused link logs that reason even when the opener is null
    // too.
    if (opener == nullptr) {
        LogHelper::Warn("Group join link has no URL opener; not opened");
        return;
    }
    UrlOpener::OpenUrl(*opener, joinGroupURL_);
}

void QQLinkBtn::Build() {
    platform::SceneObject* parent = contentParent.Get();
    if (parent == nullptr) return;
    for (std::size_t k = 0; k < ActiveGroupIndices.size(); ++k) {
        const int g = ActiveGroupIndices[k];
        // Groups count from 1 and the lists from 0: group 3 reads GroupNumbers[2] and
        // JoinGroupUrls[2].
        const int idx = g - 1;
        // Both lists must reach the index. With three numbers but two links, group 3 (idx 2) is
        // skipped, and the warning names 2, the index counted from 0.
        if (idx < 0 || idx >= static_cast<int>(GroupNumbers.size()) || idx >= static_cast<int>(JoinGroupUrls.size())) {
            LogHelper::Warn("Invalid group index: " + std::to_string(idx));
            continue;
        }
        const auto i = static_cast<std::size_t>(idx);
        // The picture is optional: a shorter GroupQRCodes gives null, which Init accepts.
        std::shared_ptr<const platform::Sprite> code = i < GroupQRCodes.size() ? GroupQRCodes[i] : nullptr;
        QQLinkBtnUnit* unit = nullptr;
        // A child already at position k is filled again; a new unit is instantiated only when the
        // parent has no child there.
        if (k < parent->ChildCount()) {
            unit = parent->Child(k)->GetComponent<QQLinkBtnUnit>();
        } else {
            unit = platform::SceneObject::Instantiate(unitTemplate, parent)->GetComponent<QQLinkBtnUnit>();
        }
        if (unit == nullptr) continue;
        unit->opener = opener;
        unit->Init(g, GroupNumbers[i], JoinGroupUrls[i], code);
    }
}

}  // namespace scrivora
