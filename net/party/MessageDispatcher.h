#pragma once
// Turns a received payload or a locally looped-back message into one call of the handler
// registered for its header. One dispatcher per send controller; the lobby's and the modes'
// routers register their handlers on it. Main thread only.
//
// Received payloads are outside input: an unknown header, a body that does not decode and
// a header without handler are logged and dropped (and counted), never thrown.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <typeindex>

#include "core/RequiredHook.h"
#include "net/party/MessageTypeRegistry.h"
#include "net/party/PartyMessage.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

// What a dispatcher reads of the relay match and of the network checker. Empty hooks mean:
// pings not disabled, and an empty local presence.
struct MessageDispatcherContext {
    // The developer switch that simulates a lost network: every message is dropped.
    // Optional: only the developer's disconnect panel turns it on; a player's run never
    // drops messages on purpose.
    OptionalHook<bool()> pingsDisabledTemporarily;
    // The local player's presence, the sender of looped-back messages; the owning send
    // controller hands it in with the dispatcher it builds.
    Callback<SkiffPresence()> localPlayer;
};

// Per-reason counts of received payloads.
struct DispatchCounters {
    std::uint64_t delivered = 0;
    std::uint64_t unmapped = 0;        // header not in the type table
    std::uint64_t undecodable = 0;     // body did not decode
    std::uint64_t withoutHandler = 0;  // no handler, including the silently dropped ones
    std::uint64_t pingsDisabled = 0;   // dropped by the developer switch
};

class MessageDispatcher {
public:
    using Handler = std::function<void(const std::shared_ptr<PartyMessage>&, const SkiffPresence&)>;

    // Fills the type tables from the declared groups (PartyMessageTypes). Called once at
    // start-up after every library declared its messages; calling it again re-reads them.
    static void InitTypes();
    // Empties the type tables (as before InitTypes); for tests and shutdown.
    static void ClearTypes();
    static bool TryGetTypeHeader(std::type_index type, std::uint8_t& header);
    static std::size_t TypeCount();

    explicit MessageDispatcher(MessageDispatcherContext context = {});
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;
    MessageDispatcher(MessageDispatcher&&) = default;
    MessageDispatcher& operator=(MessageDispatcher&&) = default;

    // A handler registered with RegisterScoped: removes it when destroyed, unless a later
    // Register for the header replaced it or the dispatcher is gone. Move-only.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept = default;
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                Reset();
                slots_ = std::move(other.slots_);
                handler_ = std::move(other.handler_);
                header_ = other.header_;
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }

        void Reset();

    private:
        friend class MessageDispatcher;
        std::weak_ptr<void> slots_;
        std::weak_ptr<const Handler> handler_;
        std::uint8_t header_ = 0;
    };

    // Stores under T's header a handler that receives the message as a T (null when the
    // message is of another class) and the sender. A later Register for the header replaces
    // the earlier handler.
    template <PartyMessageClass T>
    void Register(std::function<void(const std::shared_ptr<T>&, const SkiffPresence&)> handler) {
        (void)Store<T>(std::move(handler));
    }

    // As Register, for an owner that may go away before the dispatcher: the handler stays
    // only as long as the returned registration.
    template <PartyMessageClass T>
    [[nodiscard]] Registration RegisterScoped(
        std::function<void(const std::shared_ptr<T>&, const SkiffPresence&)> handler) {
        Registration registration;
        registration.handler_ = Store<T>(std::move(handler));
        registration.slots_ = slots_;
        registration.header_ = T::kPartyMessageHeader.Header;
        return registration;
    }

    // Leaves an empty handler under T's header: a later message of it has no handler.
    template <PartyMessageClass T>
    void DeRegister() {
        (*slots_)[T::kPartyMessageHeader.Header].reset();
    }

    void RemoveHandlers() { slots_->fill(nullptr); }
    bool HasHandler(std::uint8_t header) const;

    // The listener of the relay match's data event. `senderObject` is the event's sender
    // and is not used.
    void OnDataMsgRecd(const void* senderObject, const SkiffPresence& sender, std::span<const std::uint8_t> payload);

    // Hands a locally built message to the local handler of its header at once: the very
    // same object (no copy, no encoding, no size check), with the local player as sender.
    // Nothing happens for a class outside the type tables or without handler.
    void LoopBack(const std::shared_ptr<PartyMessage>& message);

    const DispatchCounters& Counters() const { return counters_; }

private:
    // By header. Each handler is shared, so that a handler that re-registers while it runs
    // stays alive; the table is shared so that a registration can tell it outlived it.
    using Slots = std::array<std::shared_ptr<const Handler>, 256>;

    template <PartyMessageClass T>
    std::shared_ptr<const Handler> Store(std::function<void(const std::shared_ptr<T>&, const SkiffPresence&)> handler) {
        auto stored = std::make_shared<const Handler>(
            [handler = std::move(handler)](const std::shared_ptr<PartyMessage>& message, const SkiffPresence& sender) {
                handler(std::dynamic_pointer_cast<T>(message), sender);
            });
        (*slots_)[T::kPartyMessageHeader.Header] = stored;
        return stored;
    }

    MessageDispatcherContext context_;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
    DispatchCounters counters_;

    bool PingsDisabled() const;
};

}  // namespace scrivora
