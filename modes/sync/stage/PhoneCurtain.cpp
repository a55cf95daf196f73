// Publishes the phone curtain to the Sync stage and opens or closes it.
#include "modes/sync/stage/PhoneCurtain.h"

#include "modes/sync/stage/StagePublished.h"
#include "app/dialogs/BoxWidgets.h"

namespace scrivora {

PhoneCurtain* PhoneCurtain::Instance() { return StagePublished<PhoneCurtain>::Get(); }

PhoneCurtain* PhoneCurtain::Build(platform::SceneObject& parent, const SyncStageServices& services) {
    if (!services.buildPhoneCurtain) return nullptr;
    auto* root = platform::SceneObject::Create("PhoneCurtain", &parent);
    boxwidgets::Fill(*root);
    auto* curtain = root->AddComponent<PhoneCurtain>();
    curtain->controls_ = services.buildPhoneCurtain(*root);
    return curtain;
}

void PhoneCurtain::OnCreated() { StagePublished<PhoneCurtain>::Publish(GetRuntime(), this); }
void PhoneCurtain::OnDestroyed() { StagePublished<PhoneCurtain>::Withdraw(GetRuntime(), this); }

void PhoneCurtain::Open() {
    if (controls_.open) controls_.open();
}

void PhoneCurtain::Close() {
    if (controls_.close) controls_.close();
}

bool PhoneCurtain::IsOpen() const { return !controls_.isOpen || controls_.isOpen(); }

}  // namespace scrivora
