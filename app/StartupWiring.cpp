/*
 * Routes the platform's log messages into LogHelper, opens the player log file and installs the
 * preference store. The sink is set first, so messages the platform raises during the later steps
 * already reach LogHelper. A log file or preference file that cannot be opened gives a warning and
 * start-up carries on, with console logging or with settings held in memory.
 */
#include "app/StartupWiring.h"

#include <memory>
#include <string>

#include "core/LogHelper.h"
#include "core/PersistentStore.h"
#include "core/TalvenFileLogger.h"
#include "core/TalvenFileLoggerCompanion.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SqliteKeyValueStore.h"

namespace scrivora {

void WireCoreServices(platform::Runtime& runtime) {
    platform::RuntimeLog::SetSink([](platform::RuntimeLogLevel level, std::string_view text) {
        switch (level) {
            case platform::RuntimeLogLevel::Debug: LogHelper::Debug(text); break;
            case platform::RuntimeLogLevel::Warning: LogHelper::Warn(text); break;
            case platform::RuntimeLogLevel::Error: LogHelper::Error(text); break;
        }
    });
    if (!TalvenFileLogger::Init("Player", "log")) {
        LogHelper::Warn("Log file could not be opened; logging to the console only");
    }
    BindLoggingToRuntime(runtime);
    // Settings read before this point would live in memory only, so the store comes first
    // among the game's services.
    std::shared_ptr<platform::SqliteKeyValueStore> store = platform::SqliteKeyValueStore::OpenDefault();
    if (!store->IsPersistent()) {
        LogHelper::Warn("Preference file could not be opened; settings last for this run only");
    }
    PersistentStore::Install(store);
}

void UnwireCoreServices() {
    // Cleared before the file logger is disabled, so platform messages stop reaching LogHelper
    // first.
    platform::RuntimeLog::SetSink({});
    TalvenFileLogger::Disable();
}

}  // namespace scrivora
