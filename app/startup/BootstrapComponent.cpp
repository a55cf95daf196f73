// Logs the day and system at creation and settles the desktop language at the first frame.
#include "app/startup/BootstrapComponent.h"

#include <chrono>
#include <ctime>
#include <string>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // localtime_r fills this local struct instead of the shared buffer that localtime returns.
    // With a four-digit year the text is ten characters and a terminator, which 16 bytes hold.
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

BootstrapComponent::BootstrapComponent(StartupState& state, std::function<void()> settleLanguage,
                                       const MenuSettings* settings)
    : state_(state), settleLanguage_(std::move(settleLanguage)), settings_(settings) {}

void BootstrapComponent::OnCreated() {
    // Set ahead of the passive check, so a second component records its thread too.
    state_.mainThread = std::this_thread::get_id();
    if (state_.Initialised) {
        passive_ = true;
        return;
    }
    LogHelper::Debug("Today is " + Today());
    LogHelper::Debug(std::string("System: \nOS: Linux, family: Linux\nInput: HasMouse:") +
                     (GlobalVars::IsMobile() ? "False" : "True") +
                     ", HasPen:False, HasTouch:" + (GlobalVars::IsMobile() ? "True" : "False"));
    // Applied before the rate is logged, so the line below shows the rate in force.
    if (settings_ != nullptr) GetRuntime().SetTargetFrameRate(settings_->MaxFPS());
    LogHelper::Debug("Target Framerate: " + std::to_string(GetRuntime().Config().targetFrameRate));
    if (settings_ != nullptr)
        LogHelper::Debug(std::string("Shadows are enabled: ") + (settings_->CharacterShadows() ? "True" : "False"));
}

void BootstrapComponent::OnUpdate() {
    if (passive_ || firstFrameDone_) return;
    // The language is settled before Initialised is raised, so the steps that wait for the flag
    // find language and region in place. Phones skip the settling but still raise the flag.
    firstFrameDone_ = true;
    if (!GlobalVars::IsMobile() && settleLanguage_) settleLanguage_();
    state_.Initialised = true;
}

}  // namespace scrivora
