#pragma once
#include <string>
#include <string_view>

#include "engine/platform/HostBridge.h"

struct JNIEnv_;
struct JavaVM_;

namespace engine {

class World;

// The phone's host through JNI: each call finds the player class by name, reads its
// static "currentActivity" and calls the named void method on it with no argument or one
// string. Local references are released; any Java exception is cleared and dropped.
class JniHostBridge : public HostBridge {
public:
    struct Options {
        // JNI class name of the player class, slashes for dots (the game names it).
        std::string playerClass;
        // Type signature of its static "currentActivity" field.
        std::string activitySignature = "Landroid/app/Activity;";
    };

    JniHostBridge(JavaVM_* vm, Options options);

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view argument) override;

    // Binds `static native void <methodName>(String object, String method, String text)`
    // of `javaClass` to World::PostMessage of the current world, the way the host hands
    // its messages to the game. False (with a log line) when the class or method cannot
    // be bound. The world's end unregisters it.
    static bool RegisterMessageEntry(JNIEnv_* env, const std::string& javaClass,
                                     const std::string& methodName = "SendMessage");
    // From now on host messages are dropped; with a world, only if it is the registered
    // one (a newer world keeps its entry).
    static void UnregisterMessageEntry(World* world = nullptr);

private:
    void Invoke(std::string_view method, const std::string* argument);
    JavaVM_* vm_;
    Options options_;
};

}  // namespace engine
