// The gifting wiring and the post-login task list: the start characters, the inventory, the event
// check and the gift check run in that order, each reporting done or failed to the queue.
#include "account/AccountGifting.h"

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Carries the event check's re-checks; belongs to the scene login ended in.
class EventCheckOwner final : public platform::Component {};

}  // namespace

// Runs from the queue's gift task on each login, so a second login finds the poll already set and
// keeps it, whatever scene manager it brings.
void AccountGifting::StartGiftPoll(platform::SceneManager& scenes) {
    if (poll) return;
    // The poll's callback captures this object. The poll is its last declared member and so is
    // destroyed first, while the gift history it calls still exists. The login state is asked at
    // each call, and an unset hook counts as not logged in.
    poll = std::make_unique<ZoGiftPoll>(
        scenes, [this] { history.FetchUserdataAndCheckForNewGifts(loggedIn_ && loggedIn_()); },
        GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), GlobalVars::SCENE_ACTIVE_PLATFORM_SPLASHSCREEN());
}

// The tasks hold both objects by reference and are copied into the queue at every fetch, so
// economy and gifting must outlive the queue.
std::vector<DataInitManager::Task> AccountGifting::PostLoginTasks(AccountEconomy& economy, AccountGifting& gifting) {
    std::vector<DataInitManager::Task> tasks;
    tasks.push_back({"Making sure user has the start characters ...", [&economy](auto done, auto failed) {
                         economy.InitCharacters().CheckForChars([done, failed](const AssignedGiftResponse& r) {
                             // A failed check goes to failed(), which makes the queue try again
                             // after 2, 4 and 8 s. The return keeps done() from running as well,
                             // since a task may report only once.
                             if (r.FailedToCheck) {
                                 LogHelper::Warn("Failed to check for starter pack!");
                                 return failed();
                             }
                             LogHelper::Debug("Successfully checked for starter chars");
                             done();
                         });
                     }});
    // Comes after the starter check so that characters assigned there can already be part of this
    // fetch. UpToDate asks for fresh data where an older cached inventory might lack them.
    tasks.push_back({"Fetching inventory data ...", [&economy](auto done, auto failed) {
                         economy.Inventory().GetInventoryData(
                             [done](const ZoInventory::InventoryData&) {
                                 LogHelper::Debug("Successfully fetched inventory data");
                                 done();
                             },
                             [failed] {
                                 LogHelper::Warn("Failed to check for latest inventory!");
                                 failed();
                             },
                             ZoInventory::AcceptedDataAge::UpToDate);
                     }});
    // Reports done without waiting for the event check, so a slow or failed check neither holds up
    // login nor causes a retry.
    tasks.push_back({"Checking for ongoing events ...", [&gifting](auto done, auto) {
                         platform::SceneObject* object = platform::SceneObject::Create("ZoEventHandler");
                         gifting.events.CheckForEvents(*object->AddComponent<EventCheckOwner>());
                         done();
                     }});
    tasks.push_back({"Triggering gift check ...", [&gifting](auto done, auto) {
                         // Without a current runtime there are no scenes to watch, so the poll is
                         // left out, yet the gifts are still shown and the task still ends.
                         if (platform::Runtime* runtime = platform::Runtime::Current())
                             gifting.StartGiftPoll(runtime->Scenes());
                         gifting.history.ShowGiftsForHistoryEntries();
                         done();
                     }});
    return tasks;
}

void AccountGifting::RegisterPriceFetch(DataInitManager& queue, AccountEconomy& economy) {
    queue.RegisterBackgroundFetch([&economy] { economy.Prices().FetchNewestStorePrices(); });
}

}  // namespace scrivora
