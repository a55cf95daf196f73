#pragma once
// Core's share of one client's state: its preference store, its service addresses, its
// strong random source, its URL opener and its platform integration. The composition
// root makes one set per client (app/ClientContext) and binds it on the client's thread
// while the client runs; the static accessors the game's code calls
// (PersistentStore::Get, ServiceEndpoints::Current, StrongRandom::RandInt,
// UrlOpener::OpenUrl, PlatformIntegration::Current, ...) act on the bound set, so two
// clients in one process never share a setting or a platform object.
//
// Code that belongs to no client (the relay tool, fuzz targets, the lower layers' unit
// tests) and threads other than a client's own see ClientServices::Unbound(): one set per
// process, on purpose, with a memory store, no service addresses, the cryptographic
// source and the system opener. A client's code never reaches it while its set is bound.
//
// The members are reached through the services' own static accessors; their mutex makes
// those safe from any thread (the platform integration is main-thread only).
#include <memory>
#include <mutex>

#include "core/ServiceEndpoints.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora {

class IUrlOpener;
class RandomByteSource;
struct PlatformIntegrationState;

class ClientServices {
public:
    using Scope = platform::ThreadBound<ClientServices>::Scope;

    ClientServices();
    ~ClientServices();
    ClientServices(const ClientServices&) = delete;
    ClientServices& operator=(const ClientServices&) = delete;

    // The set bound on this thread, else the unbound set.
    static ClientServices& Current();
    static ClientServices& Unbound();

    mutable std::mutex mutex;
    // The installed preference store; settings live in `memoryStore` until there is one.
    std::shared_ptr<platform::KeyValueStore> store;
    std::shared_ptr<platform::KeyValueStore> memoryStore;
    bool warnedAboutMemoryStore = false;
    ServiceEndpoints endpoints;
    std::shared_ptr<RandomByteSource> random;
    std::shared_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<PlatformIntegrationState> platformIntegration;
};

}  // namespace scrivora
