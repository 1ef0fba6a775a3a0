/*
 * Carries calls from the game to the Java activity and messages from Java back to a world.
 * Outgoing calls all pass through Invoke, which looks everything up anew each time. Incoming ones
 * enter through a native function bound by RegisterMessageEntry and are posted to the registered
 * world, whose pointer is shared between threads under a mutex. A build without JNI gets the same
 * class with calls that do nothing.
 */
#include "engine/platform/JniHostBridge.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/JavaText.h"

#ifdef LASTSIP_HAS_JNI
#include <jni.h>
#endif

namespace engine {

#ifdef LASTSIP_HAS_JNI
namespace {

// Clears a pending Java exception; true when there was one.
bool Drop(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so this check follows
    // the steps that can throw, before the next one.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Through UTF-16, not GetStringUTFChars: that hands out modified UTF-8 (NUL as C0 80, an
// emoji as two 3-byte halves), which is not the UTF-8 the game reads.
std::string ToString(JNIEnv* env, jstring s) {
    // A null Java string reads as empty text.
    if (!s) return {};
    // The length counts UTF-16 units, not characters, which is what the buffer needs.
    const jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (Drop(env)) return {};
    return JavaText::ToUtf8(units);
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = JavaText::FromUtf8(text);
    // The length is passed along, so a NUL inside the text survives. The result is null, with an
    // exception pending, if Java has no memory for it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// World::Current() belongs to the main thread; posting is the thread-safe way in. The
// lock keeps the world from ending between the check and the post.
std::mutex g_messageMutex;
// Null when no world takes messages. Read and written only with the mutex held.
World* g_messageWorld = nullptr;

// Java may call this on any of its threads. The texts are converted before the lock is taken, so
// it is held only for the check and the post.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    std::string o = ToString(env, object), m = ToString(env, method), t = ToString(env, text);
    std::lock_guard<std::mutex> lock(g_messageMutex);
    // After shutdown there is no one to tell: the message is dropped.
    if (g_messageWorld) g_messageWorld->PostMessage(std::move(o), std::move(m), std::move(t));
}

}  // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, Options options) : vm_(vm), options_(std::move(options)) {}

// Null means no argument and picks the Java method without parameters; an empty string is still an
// argument and picks the one taking a String.
void JniHostBridge::Call(std::string_view method) { Invoke(method, nullptr); }

void JniHostBridge::Call(std::string_view method, std::string_view argument) {
    const std::string arg(argument);
    Invoke(method, &arg);
}

void JniHostBridge::Invoke(std::string_view method, const std::string* argument) {
    if (!vm_) return;
    JNIEnv* env = nullptr;
    bool attached = false;
    // Only a thread that Java does not know yet is attached, and only that one is detached at the
    // end. Detaching a thread that was already attached would take its JNIEnv from the code that
    // attached it.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
        attached = true;
    }
    if (!env) return;

    jclass player = env->FindClass(options_.playerClass.c_str());
    if (!Drop(env) && player) {
        jfieldID field = env->GetStaticFieldID(player, "currentActivity", options_.activitySignature.c_str());
        // Drop comes first in each test so that a pending exception is cleared even when the
        // lookup also returned null.
        jobject activity = !Drop(env) && field ? env->GetStaticObjectField(player, field) : nullptr;
        if (!Drop(env) && activity) {
            jclass activityClass = env->GetObjectClass(activity);
            // JNI wants a string ending in NUL, which a string_view does not promise.
            const std::string name(method);
            // The lookup starts at the activity's actual class, so methods of a subclass of the
            // declared type are found. Both signatures return void.
            jmethodID id = env->GetMethodID(activityClass, name.c_str(), argument ? "(Ljava/lang/String;)V" : "()V");
            if (!Drop(env) && id) {
                if (argument) {
                    jstring arg = ToJava(env, *argument);
                    if (!Drop(env) && arg) env->CallVoidMethod(activity, id, arg);
                    Drop(env);
                    // On a thread that does not soon return to Java, local references would pile
                    // up, so each is released here.
                    if (arg) env->DeleteLocalRef(arg);
                } else {
                    env->CallVoidMethod(activity, id);
                    Drop(env);
                }
            }
            env->DeleteLocalRef(activityClass);
            env->DeleteLocalRef(activity);
        }
        env->DeleteLocalRef(player);
    }
    if (attached) vm_->DetachCurrentThread();
}

bool JniHostBridge::RegisterMessageEntry(JNIEnv* env, const std::string& javaClass, const std::string& methodName) {
    jclass cls = env->FindClass(javaClass.c_str());
    if (Drop(env) || !cls) {
        Log::Errorf("Host bridge: class {} not found; host messages cannot reach the game", javaClass);
        return false;
    }
    JNINativeMethod entry{const_cast<char*>(methodName.c_str()),
                          const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                          reinterpret_cast<void*>(&NativeSendMessage)};
    const bool ok = env->RegisterNatives(cls, &entry, 1) == JNI_OK && !Drop(env);
    env->DeleteLocalRef(cls);
    if (!ok) {
        Log::Errorf("Host bridge: {}.{}(String, String, String) could not be bound", javaClass, methodName);
        return false;
    }
    // The world is stored only after the binding worked. A message arriving in between goes to the
    // world registered before, or is dropped if there is none.
    World* world = &World::Current();
    {
        std::lock_guard<std::mutex> lock(g_messageMutex);
        g_messageWorld = world;
    }
    // The entry outlives no world: a message after the world is gone is dropped.
    world->OnTeardown([world] { UnregisterMessageEntry(world); });
    return true;
}

void JniHostBridge::UnregisterMessageEntry(World* world) {
    std::lock_guard<std::mutex> lock(g_messageMutex);
    // If world B registered after world A, the teardown of A finds B here and leaves it. A null
    // argument clears any world.
    if (!world || g_messageWorld == world) g_messageWorld = nullptr;
}

#else

// This build keeps the same interface, so callers need no conditions of their own: calls vanish
// without a log line, and registering reports failure.
JniHostBridge::JniHostBridge(JavaVM_* vm, Options options) : vm_(vm), options_(std::move(options)) {}
void JniHostBridge::Call(std::string_view) {}
void JniHostBridge::Call(std::string_view, std::string_view) {}
void JniHostBridge::Invoke(std::string_view, const std::string*) {}
bool JniHostBridge::RegisterMessageEntry(JNIEnv_*, const std::string&, const std::string&) {
    Log::Error("Host bridge: this build has no JNI");
    return false;
}
void JniHostBridge::UnregisterMessageEntry(World*) {}

#endif

}  // namespace engine
