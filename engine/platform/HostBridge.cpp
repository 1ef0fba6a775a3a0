/*
 * Passes the game's calls to the host held by the current world, asking HasCurrent first so that
 * Current is reached only when there is one.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/World.h"

namespace engine {

void HostBridge::CallHost(std::string_view method) {
    if (World::HasCurrent())
        if (HostBridge* h = World::Current().host()) h->Call(method);
}

void HostBridge::CallHost(std::string_view method, std::string_view argument) {
    if (World::HasCurrent())
        if (HostBridge* h = World::Current().host()) h->Call(method, argument);
}

}  // namespace engine
