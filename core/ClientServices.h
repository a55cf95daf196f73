#pragma once
// Core's share of one client's state: its preference store, its service addresses, its
// URL opener and its platform integration. The composition root makes one set per client
// (app/ClientContext); nothing looks it up: the roots in client/ hand its members to their
// users, so two clients in one process never share a setting. The mutex makes the store
// and the addresses safe to read from any thread (the platform integration is main-thread
// only).
#include <memory>
#include <mutex>
#include <utility>

#include "core/ServiceEndpoints.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class IUrlOpener;
class PlatformIntegration;
class ZoScreenshot;
struct LinkServices;
struct PlatformIntegrationState;

class ClientServices {
public:
    ClientServices();
    ~ClientServices();
    ClientServices(const ClientServices&) = delete;
    ClientServices& operator=(const ClientServices&) = delete;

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
};

}  // namespace scrivora
