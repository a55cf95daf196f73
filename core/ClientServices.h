#pragma once
// Core's share of one client's state: its preference store, its service addresses, its
// URL opener and its platform integration. The composition root makes one set per client
// (app/ClientContext) and binds it on the client's thread while the client runs, for the
// few objects still looked up by type (Local). The preference store, the service
// addresses, the URL opener and the platform integration are not looked up: the roots in
// client/ hand them to their users, so two clients in one process never share a setting.
//
// Code that belongs to no client (the relay tool, fuzz targets, the lower layers' unit
// tests) and threads other than a client's own see ClientServices::Unbound(): one set per
// process, on purpose, with a memory store, no service addresses and the system opener.
// A client's code never reaches it while its set is bound.
//
// The members are reached through the services' own static accessors; their mutex makes
// those safe from any thread (the platform integration is main-thread only).
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/ServiceEndpoints.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora {

class IUrlOpener;
class PlatformIntegration;
class ZoScreenshot;
struct LinkServices;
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
    // The installed preference store; settings live in `memoryStore` without one.
    std::shared_ptr<platform::KeyValueStore> store;
    std::shared_ptr<platform::KeyValueStore> memoryStore;
    // The installed store, else the memory store: handed to the settings made over it.
    platform::KeyValueStore& Preferences() const {
        std::lock_guard lock(mutex);
        return store ? *store : *memoryStore;
    }
    ServiceEndpoints endpoints;
    // The service addresses under the lock: the roots in client/ hand these to their users.
    ServiceEndpoints Endpoints() const {
        std::lock_guard lock(mutex);
        return endpoints;
    }
    void InstallEndpoints(ServiceEndpoints installed) {
        std::lock_guard lock(mutex);
        endpoints = std::move(installed);
    }
    std::shared_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<PlatformIntegrationState> platformIntegration;
    // This client's store platform object and its link and screenshot services, for the
    // roots in client/ to hand to their users.
    PlatformIntegration& StoreIntegration();
    LinkServices& Links();
    ZoScreenshot& Screenshots();

    // This client's object of type T, default-made on first use. Only the few tables not
    // handed to their users yet live here (docs/architecture.md lists them); new state
    // becomes a member of its owner (ClientContext, MatchContext) instead. The type names
    // the object, so each user wraps its state in a struct of its own. The objects live
    // until the set is destroyed, the last made first.
    template <typename T>
    T& Local() {
        {
            std::lock_guard lock(localsMutex_);
            if (void* found = FindLocal(typeid(T))) return *static_cast<T*>(found);
        }
        auto made = std::make_shared<T>();  // outside the lock: T may use other services
        std::lock_guard lock(localsMutex_);
        if (void* found = FindLocal(typeid(T))) return *static_cast<T*>(found);
        T& result = *made;
        locals_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return result;
    }

private:
    void* FindLocal(std::type_index type) const;

    mutable std::mutex localsMutex_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> locals_;
};

}  // namespace scrivora
