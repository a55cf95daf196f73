// Outside bytes as an economy answer or a catalogue file: the first byte picks the reader,
// the rest is the text. Inventory pages go through the inventory itself (a backend that
// answers every page with the same text), so paging and the cache are exercised too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/GameClock.h"
#include "account/BackendClient.h"
#include "account/EconomyAnswers.h"
#include "account/ZoInventory.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace {

using namespace scrivora;

// Answers each call with the fuzzed text; stops after a few pages so a token loop ends.
struct TextBackend final : BackendClient {
    platform::Json answer;
    // Counts across the backend's whole life, so calls 1 to 4 succeed and the fifth and later ones
    // fail.
    int calls = 0;
    void Call(std::string_view, platform::Json, Success onSuccess, Failure onError) override {
        if (++calls > 4) return onError(BackendError{});
        // The callback runs before Call returns, so nothing has to be pumped or awaited for an
        // answer to arrive.
        onSuccess(answer);
    }
    bool IsClientLoggedIn() const override { return true; }
    void SetSessionTicket(std::string) override {}
    void ForgetLogin() override {}
};

const std::shared_ptr<const CharacterCatalogue>& Catalogue() {
    // Parsed on the first call and kept for the process, so later inputs share one catalogue and
    // don't pay for parsing it again. It holds one base character with a single skin, whose id "a"
    // is looked up further down.
    static const auto catalogue =
        ParseCatalogue(R"({"BaseCharacters":[{"PlayfabCatalogID":"2699d71d-815c-484e-9a25-77b51dddcbde","Name":"R",)"
                       R"("CharAvailability":"FreeForEveryone","SkeletonDataAssetRef":"s.json","AvailableSkins":[)"
                       R"({"PlayfabCatalogID":"a","Name":"R","SkinName":"S","SkeletonDataAssetRef":"t.json"}]}]})");
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The selector byte must exist before it is read, and size - 1 would wrap round to a huge
    // length for an empty input. A single byte is enough and gives the reader an empty text.
    if (size == 0) return 0;
    // A view into the fuzzer's own buffer, valid only during this call and not ended by a zero
    // byte.
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder is 0 to 4, so a first byte of 7 picks case 2 and one of 9 reaches the default.
    switch (data[0] % 5) {
        case 0: {
            const auto json = platform::ParseJson(text);
            if (!json) return 0;
            TextBackend backend;
            // Set before the inventory makes its first call, since each successful page is this
            // same value.
            backend.answer = *json;
            platform::MainThreadQueue queue;
            FileContentLoader content(".", queue);
            CharacterDictionary characters(Catalogue(), content);
            platform::MemoryKeyValueStore store;
            GamesPlayedTracker games(store);
            AvatarUnlockHelper unlocks(games, store);
            const NullGameClock clock;
            // Declared last because locals are destroyed in reverse order: the inventory goes
            // before the backend, store and clock it was built with.
            ZoInventory inventory(backend, characters, unlocks, store, clock);
            int outcomes = 0;
            // Success and failure raise the same counter, so either outcome is accepted, while
            // silence or a second callback is caught by the check below.
            inventory.GetInventoryData([&](const ZoInventory::InventoryData&) { ++outcomes; }, [&] { ++outcomes; },
                                       ZoInventory::AcceptedDataAge::UpToDate);
            if (outcomes != 1 || inventory.RequestOngoing()) std::abort();  // one answer, and the refresh ends
            // A failed refresh may leave no cached data, so the skin is added only when there is
            // some. It comes from the built-in catalogue, not from the fuzzed text.
            if (inventory.FinalizedCachedData() != nullptr)
                (void)inventory.AddCharacterToCachedInventory(Catalogue()->Find("a"), 5);
            break;
        }
        case 1: {
            const auto json = platform::ParseJson(text);
            if (json) (void)DecodeItemPrices(*json, ZoInventory::INK_ID);
            break;
        }
        case 2: {
            const auto json = platform::ParseJson(text);
            if (json) {
                (void)DecodeAssignedGiftResponse(*json);
                (void)DecodeCharsToTrackResponse(*json);
            }
            break;
        }
        case 3: {
            const auto catalogue = ParseCatalogue(text);
            // Refused text ends the case quietly; the lookups run only on a catalogue that parsed.
            if (catalogue) {
                (void)catalogue->SafeRetrieve("x");
                (void)catalogue->FreeCharFor(text);
                // Base ids are resolved against the catalogue the entry came from, so odd links
                // between fuzzed entries are followed too.
                for (const auto& [id, entry] : catalogue->CharObjectById()) {
                    (void)entry->GetPrice();
                    (void)entry->GetBaseId(*catalogue);
                }
            }
            break;
        }
        default: (void)ParseSkeletonData(text); break;
    }
    return 0;
}
