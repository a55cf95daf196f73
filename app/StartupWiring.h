#pragma once
// Connects the lower layers' hooks at start-up and undoes it at quit: the platform's log
// sink into LogHelper, the persisted settings onto the preference file, and the log file
// "Player.log" with its per-frame and pause handling.
namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

void WireCoreServices(platform::Runtime& runtime);

// Closes the log file last, after everything else has logged its goodbye.
void UnwireCoreServices();

}  // namespace scrivora
