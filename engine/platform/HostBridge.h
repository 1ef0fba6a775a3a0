#pragma once
#include <string>
#include <string_view>

namespace engine {

// Calls into the host activity (fire-and-forget) and the way its text messages come back:
// World::PostMessage(object, method, text), delivered on the main thread next frame.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void Call(std::string_view method) = 0;
    virtual void Call(std::string_view method, std::string_view argument) = 0;

    // The current world's host; calls are dropped when there is none.
    static void CallHost(std::string_view method);
    static void CallHost(std::string_view method, std::string_view argument);
};

}  // namespace engine
