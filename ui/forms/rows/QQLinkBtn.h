#pragma once
// The panel of links to the messenger's official chat groups: one unit per shown group
// with its number (copied to the clipboard), its join link (opened in the browser) and
// its code picture. The number goes to the platform's clipboard and the link to the
// client's URL opener, both below the UI kit.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class IUrlOpener;

class QQLinkBtnUnit final : public platform::Component {
public:
    bool isMergedTitle = false;
    platform::Handle<platform::Label> GroupNameText, GroupNumberText;
    platform::Handle<platform::Image> GroupQRCodeImage;
    platform::Handle<platform::Button> CopyGroupNumberBtn, OpenJoinLinkBtn;
    // The client's URL opener (QQLinkBtn hands its own on); null: no link opens (logged).
    IUrlOpener* opener = nullptr;

    void Init(int groupIndex, const std::string& groupNumber, const std::string& joinGroupUrl,
              std::shared_ptr<const platform::Sprite> groupQRCodeImage);
    void CopyGroupNumber();
    void OpenJoinLink();
    const std::string& JoinGroupUrl() const { return joinGroupURL_; }

private:
    std::string joinGroupURL_;
};

class QQLinkBtn final : public platform::Component {
public:
    std::vector<int> ActiveGroupIndices;  // group numbers counted from 1
    platform::ObjectTemplate unitTemplate;
    platform::Handle<platform::SceneObject> contentParent;
    std::vector<std::string> GroupNumbers, JoinGroupUrls;
    std::vector<std::shared_ptr<const platform::Sprite>> GroupQRCodes;
    // The client's URL opener, for the units' join links; null: none opens (logged).
    IUrlOpener* opener = nullptr;

    void Build();

protected:
    void OnStarted() override { Build(); }
};

}  // namespace scrivora
