/*
 * Runs the host bridge against a real JVM and small Java test classes, in both directions.
 * Outgoing calls are checked through the text that the Java side records, incoming messages
 * through a Receiver component in a World. The JVM and its record are shared by all tests in the
 * process, so checks search the record or compare it with an earlier copy. An incoming message
 * shows up only after the world has stepped.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/JniHostBridge.h"

namespace {

// One JVM per process: a JVM cannot be created again once destroyed.
JavaVM* Vm() {
    // The initializer runs once and its result is kept, so a failed start stays null for later
    // tests too; each test asserts on it before using the bridge.
    static JavaVM* vm = [] {
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        std::string cp = std::string("-Djava.class.path=") + LASTSIP_JNI_CLASSES;
        JavaVMOption options[2];
        // JNI takes a non-const char pointer here. The string cp must outlive JNI_CreateJavaVM,
        // which it does as a local of the lambda.
        options[0].optionString = const_cast<char*>(cp.c_str());
        options[1].optionString = const_cast<char*>("-Xrs");  // leave process signals to the test
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// A JNIEnv belongs to one thread. Creating the JVM attaches the creating thread, so call this from
// the thread that first called Vm(); on an unattached thread the result is null.
JNIEnv* Env() {
    JNIEnv* env = nullptr;
    Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// Returns everything the Java side has recorded so far in this process. The characters are copied
// before they are released, and the local references are deleted by hand because no return into
// Java frees them.
std::string RecordedCalls() {
    JNIEnv* env = Env();
    jclass cls = env->FindClass("lastsip/test/HostActivity");
    jmethodID m = env->GetStaticMethodID(cls, "Calls", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, m));
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
    return out;
}

engine::JniHostBridge::Options TestOptions() { return {"lastsip/test/GamePlayer", "Ljava/lang/Object;"}; }

// Keeps the last text the host sent. It starts empty, which is how the tests tell that nothing has
// arrived.
class Receiver : public engine::Behaviour {
    ENGINE_COMPONENT(Receiver)
public:
    std::string got;
    void CallChannel(const std::string& text) { got = text; }
    const engine::MethodTable& Methods() const override {
        // CallChannel is entered with the Host caller kind, as the messages in these tests come
        // from the Java side.
        static const engine::MethodTable t = engine::MethodTable::Of<Receiver>(
            {{"CallChannel", &Receiver::CallChannel, engine::MethodTable::Caller::Host}});
        return t;
    }
};

}  // namespace

TEST(JniHostBridge, CallsTheActivityWithAndWithoutAnArgument) {
    ASSERT_NE(Vm(), nullptr) << "no JVM could be created (is openjdk-17-jdk-headless installed?)";
    engine::JniHostBridge bridge(Vm(), TestOptions());
    bridge.Call("ADShowNative");
    bridge.Call("ADShowAward", "AddLoupe");
    // One search for both entries also proves their order and that nothing was recorded between
    // them.
    EXPECT_NE(RecordedCalls().find("ADShowNative;ADShowAward(AddLoupe);"), std::string::npos) << RecordedCalls();
}

TEST(JniHostBridge, FailuresOnTheHostSideAreDroppedQuietly) {
    ASSERT_NE(Vm(), nullptr);
    // Earlier tests may already have recorded calls, so the check is that the record stays the
    // same, not that it is empty.
    const std::string before = RecordedCalls();
    struct Case {
        engine::JniHostBridge::Options options;
        const char* method;
    } cases[] = {
        {TestOptions(), "NoSuchMethod"},                                          // the activity lacks it
        {TestOptions(), "ADShowQuit"},                                            // it throws
        {{"lastsip/test/NoSuchPlayer", "Ljava/lang/Object;"}, "ADShowNative"},    // no class
        {{"lastsip/test/GamePlayer", "Landroid/app/Activity;"}, "ADShowNative"},  // no such field type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options.playerClass) + " " + c.method);
        engine::JniHostBridge bridge(Vm(), c.options);
        bridge.Call(c.method);
        bridge.Call(c.method, "x");
        // Most JNI functions must not be called while an exception is pending, so one left by a
        // failed call would break the next use of this thread's env.
        EXPECT_FALSE(Env()->ExceptionCheck()) << "a Java exception was left pending";
    }
    EXPECT_EQ(RecordedCalls(), before) << "none of these reached a real method";
}

TEST(JniHostBridge, AHostMessageReachesAComponentOnTheMainThread) {
    ASSERT_NE(Vm(), nullptr);
    engine::World world;
    auto& receiver = engine::GameObject::Create("AndroidInfo").AddComponent<Receiver>();
    // Registration ties incoming messages to the world that exists at this point, so the world has
    // to be made first.
    ASSERT_TRUE(engine::JniHostBridge::RegisterMessageEntry(Env(), "lastsip/test/HostMessages"));
    engine::JniHostBridge bridge(Vm(), TestOptions());
    bridge.Call("ScriptsCallChannel");
    EXPECT_EQ(receiver.got, "") << "messages wait for the next frame";
    world.Step(1.0 / 60);
    // The C++ literal holds one backslash: the text received is mail@x\true.
    EXPECT_EQ(receiver.got, "mail@x\\true");
    EXPECT_FALSE(engine::JniHostBridge::RegisterMessageEntry(Env(), "lastsip/test/Missing"));
    EXPECT_FALSE(Env()->ExceptionCheck());
}

// Java hands out modified UTF-8 (NUL as C0 80, an emoji as two 3-byte halves): the game
// must see and send real UTF-8.
TEST(JniHostBridge, TextsPastAsciiCrossBothWaysUnchanged) {
    ASSERT_NE(Vm(), nullptr);
    // The explicit length keeps the NUL, at which a plain literal would be cut to "a". It counts 3
    // bytes for a, NUL and b, 4 for the emoji and 3 for the last character.
    const std::string text("a\0b\xF0\x9F\x8D\xB5\xE6\x9D\xAF", 10);  // a NUL b 🍵 杯
    engine::World world;
    auto& receiver = engine::GameObject::Create("AndroidInfo").AddComponent<Receiver>();
    ASSERT_TRUE(engine::JniHostBridge::RegisterMessageEntry(Env(), "lastsip/test/HostMessages"));
    engine::JniHostBridge bridge(Vm(), TestOptions());
    bridge.Call("ScriptsSendText");
    world.Step(1.0 / 60);
    EXPECT_EQ(receiver.got, text);
    // The outgoing direction is compared in Java, and the verdict is read back from the record.
    bridge.Call("CompareText", text);
    EXPECT_NE(RecordedCalls().find("same;"), std::string::npos) << RecordedCalls();
    EXPECT_EQ(RecordedCalls().find("different;"), std::string::npos) << RecordedCalls();
}

// Once the entry kept the ended world's address: a later message wrote into whatever lived
// there now. The same storage for both worlds puts the second one at that address.
TEST(JniHostBridge, AMessageAfterTheWorldEndedIsDropped) {
    ASSERT_NE(Vm(), nullptr);
    std::optional<engine::World> world;
    world.emplace();
    ASSERT_TRUE(engine::JniHostBridge::RegisterMessageEntry(Env(), "lastsip/test/HostMessages"));
    world.reset();
    world.emplace();
    // The receiver has the same object name and method as in the tests where the message arrives,
    // so an empty text means the message was dropped and not that it found no target.
    auto& receiver = engine::GameObject::Create("AndroidInfo").AddComponent<Receiver>();
    engine::JniHostBridge bridge(Vm(), TestOptions());
    bridge.Call("ScriptsCallChannel");
    world->Step(1.0 / 60);
    EXPECT_EQ(receiver.got, "") << "a world that did not register hears nothing";
    EXPECT_FALSE(Env()->ExceptionCheck());
}
