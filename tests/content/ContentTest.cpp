// Every scene and template the content registers, built and checked as a whole: nothing
// logs an error, every control wired by name reaches an operation that exists, and every
// handle a copy of a template holds is one its VisitRefs lists (so none is left pointing
// into the template).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Startup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/widgets/MyButton.h"
#include "game/widgets/NewButton.h"
#include "support/GameFixture.h"

namespace {

// Error lines only, with the scene or template being checked.
class ErrorLines {
public:
    ErrorLines() {
        // The sink captures this object's address, so the class can't be copied, and the
        // destructor must remove the sink by its id before the object is gone.
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { engine::Log::RemoveSink(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> lines;

private:
    int id_;
};

// Collects faults instead of failing at once, so one run names each broken call of a control. A
// call that passes no text needs just an operation of that name. A call with text also needs
// something to invoke, and either callText or the plain call will do.
template <class... A>
void CheckEvent(const engine::UiEvent<A...>& event, const std::string& where, std::vector<std::string>& faults) {
    event.ForEachCall([&](engine::Behaviour* target, const std::string& method, bool withText) {
        if (!target) {
            // Without a target there is no method table to search, so this call ends here and the
            // walk goes on to the event's next one.
            faults.push_back(where + ": a call of '" + method + "' has no target");
            return;
        }
        const engine::MethodTable::Method* m = target->Methods().Find(method);
        if (!m)
            faults.push_back(where + ": " + std::string(target->TypeName()) + " has no operation '" + method + "'");
        else if (withText && !m->callText && !m->call)
            faults.push_back(where + ": " + std::string(target->TypeName()) + "." + method + " cannot be called");
    });
}

// The by-name calls of every control under `root`, as faults.
std::vector<std::string> UnresolvedCalls(engine::GameObject& root) {
    // The tree under root is walked and each component's events go through CheckEvent with a label
    // such as "Play.Button", so a fault can be traced to its object. An empty result means that
    // each call found its operation.
    std::vector<std::string> faults;
    engine::ForEachInTree(root, [&](engine::GameObject& g) {
        for (const auto& c : g.components()) {
            const std::string where = g.name() + "." + std::string(c->TypeName());
            if (auto* b = dynamic_cast<engine::Button*>(c.get())) CheckEvent(b->onClick, where, faults);
            if (auto* t = dynamic_cast<engine::Toggle*>(c.get())) CheckEvent(t->onValueChanged, where, faults);
            if (auto* s = dynamic_cast<engine::Slider*>(c.get())) CheckEvent(s->onValueChanged, where, faults);
            if (auto* s = dynamic_cast<engine::ScrollRect*>(c.get())) CheckEvent(s->onValueChanged, where, faults);
            if (auto* n = dynamic_cast<NewButton*>(c.get())) {
                CheckEvent(n->onClick(), where, faults);
                CheckEvent(n->onLongPress(), where, faults);
                CheckEvent(n->OnDoubleClick(), where, faults);
            }
            // This accessor returns a pointer that may be null, unlike the references NewButton
            // gives, so it is tested before use.
            if (auto* m = dynamic_cast<MyButton*>(c.get()))
                if (m->OnLongPress()) CheckEvent(*m->OnLongPress(), where, faults);
        }
    });
    return faults;
}

#ifdef LASTSIP_CHECKED_REFS
// Every handle copied into a tree, less those its components' VisitRefs listed: the fields
// a copy would leave pointing into the original (or wherever the original's pointed).
class UnvisitedRefs : public engine::RefWatcher {
public:
    // Registers this object's address as the watcher. It has to exist before the copy is made, or
    // the copy's handles would never reach Copied.
    UnvisitedRefs() { engine::RefBase::Watch(this); }
    ~UnvisitedRefs() override { engine::RefBase::Watch(nullptr); }
    UnvisitedRefs(const UnvisitedRefs&) = delete;
    UnvisitedRefs& operator=(const UnvisitedRefs&) = delete;

    void Copied(const engine::RefBase& ref) override { live_.insert(&ref); }
    // An ended handle leaves both sets, since a later handle can be given the same address. A
    // stale entry in visited_ would then hide a handle that was really missed.
    void Ended(const engine::RefBase& ref) override {
        live_.erase(&ref);
        visited_.erase(&ref);
    }
    void Visited(const engine::RefBase& ref) override { visited_.insert(&ref); }

    // The ones left in `copy`, each said by its holder (when a component holds it in place)
    // and its target. `inPlaceOnly` leaves out handles held elsewhere (in a list, or in a
    // callback, where a handle may stand for the liveness of something outside the copy).
    std::vector<std::string> Left(engine::GameObject& copy, bool inPlaceOnly = false) const {
        // The result is live_ less visited_. Both sets are ordered by address, so the order of the
        // messages can differ from run to run. Call this while the copy still exists, because it
        // reads the handles and walks the tree.
        std::vector<std::string> found;
        for (const engine::RefBase* ref : live_) {
            if (visited_.count(ref)) continue;
            std::string holder;
            engine::ForEachInTree(copy, [&](engine::GameObject& g) {
                for (const auto& c : g.components()) {
                    const auto* start = reinterpret_cast<const unsigned char*>(c.get());
                    const auto* at = reinterpret_cast<const unsigned char*>(ref);
                    // A handle belongs to a component when its address falls inside that
                    // component's own bytes. With a component at 1000 of size 200, a handle at
                    // 1040 is reported as byte 40, while one in a vector's heap storage lies
                    // outside the range and finds no holder.
                    if (at >= start && at < start + c->ObjectSize())
                        holder =
                            g.name() + "." + std::string(c->TypeName()) + " (byte " + std::to_string(at - start) + ")";
                }
            });
            if (holder.empty()) {
                if (inPlaceOnly) continue;
                holder = "a list or callback";
            }
            const engine::Object* target = ref->GetObject();
            // A null target fails both casts and is reported as "nothing", as is an object that is
            // neither a GameObject nor a Component.
            const auto* asObject = dynamic_cast<const engine::GameObject*>(target);
            const auto* asComponent = dynamic_cast<const engine::Component*>(target);
            const std::string to =
                asObject      ? "object " + asObject->name()
                : asComponent ? std::string(asComponent->TypeName()) + " on " + asComponent->gameObject().name()
                              : std::string("nothing");
            found.push_back("in " + holder + ", pointing at " + to);
        }
        return found;
    }

private:
    std::set<const engine::RefBase*> live_;
    std::set<const engine::RefBase*> visited_;
};
#endif

// Each line begins with its own line break and indent, so the list hangs below the failure
// message, and an empty list adds nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += "\n  " + l;
    return text;
}

class ContentTest : public GameFixture {};

TEST_F(ContentTest, EverySceneBuildsRunsAndWiresOnlyOperationsThatExist) {
    const std::vector<std::string> scenes = engine::SceneManager::RegisteredNames();
    // Without this check an empty registry would let the loop below pass without testing anything.
    ASSERT_GE(scenes.size(), 3u) << "Boot, Main and Game at least";
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        // A new world and preference store for each scene keep one scene's state from reaching the
        // next. The store is declared after the world, and the error sink after both, so the sink
        // is removed first when the pass ends.
        engine::World w;
        engine::PrefsStore store;
        w.SetPrefs(&store);
        w.SetHost(&host);
        engine::ResourceStore::Of(w).SetRoot(LASTSIP_ASSETS_DIR);
        ErrorLines errors;
        // The error sink is already in place here, so errors logged while the scene is being built
        // count too.
        ASSERT_TRUE(content::Startup::Begin(w, name));
        // Three simulated seconds give the scene time to start and run before its wiring and
        // handles are looked at.
        w.Advance(3.0);
        ASSERT_NE(w.scenes().activeScene(), nullptr);
        // Boot may have handed over to another scene by now, while any other scene must still be
        // the active one.
        if (name != "Boot") {
            EXPECT_EQ(w.scenes().activeScene()->name(), name);
        }
        std::vector<std::string> faults;
        // Goes through the loaded scenes, not just the active one, and gathers the faults of their
        // root objects into one list.
        w.scenes().ForEachScene([&](engine::Scene& s) {
            for (size_t i = 0; i < s.rootCount(); ++i) {
                auto found = UnresolvedCalls(s.GetRoot(i));
                faults.insert(faults.end(), found.begin(), found.end());
            }
        });
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        EXPECT_TRUE(errors.lines.empty()) << Joined(errors.lines);
#ifdef LASTSIP_CHECKED_REFS
        // Every component of the scene as it runs lists the handles it holds in place.
        std::vector<std::string> left;
        w.scenes().ForEachScene([&](engine::Scene& s) {
            for (size_t i = 0; i < s.rootCount(); ++i) {
                // One watcher per root keeps the handles of an earlier copy out of this count. It
                // is declared before the copy so that it outlives it: the copy's handles report
                // their end to a watcher that still exists.
                UnvisitedRefs watch;
                const std::unique_ptr<engine::GameObject> copied = engine::CopyTree(s.GetRoot(i));
                // Passing true skips handles in lists and callbacks, which in a running scene may
                // rightly refer to something outside the copy.
                for (const std::string& l : watch.Left(*copied, true)) left.push_back(s.GetRoot(i).name() + ": " + l);
            }
        });
        EXPECT_TRUE(left.empty()) << "handles left out of VisitRefs:" << Joined(left);
#endif
    }
}

TEST_F(ContentTest, EveryTemplateCopiesIntoItselfAndWiresOnlyOperationsThatExist) {
    // The templates are loaded and run inside a started Game world, which stays the same for the
    // whole loop.
    Begin("Game");
    const std::vector<std::string> paths = engine::ResourceStore::TemplatePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ErrorLines errors;
        engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
        // A template that fails to load ends the whole test, while the EXPECT checks below let the
        // loop go on to the next path.
        ASSERT_NE(original, nullptr);
#ifdef LASTSIP_CHECKED_REFS
        {
            // The inner block ends both the watch and this trial copy before the template is
            // instantiated for real. Here handles in lists and callbacks are reported too, which
            // is stricter than the check on running scenes.
            UnvisitedRefs watch;
            const std::unique_ptr<engine::GameObject> copied = engine::CopyTree(*original);
            const std::vector<std::string> left = watch.Left(*copied);
            EXPECT_TRUE(left.empty()) << "handles left out of VisitRefs:" << Joined(left);
        }
#endif
        engine::GameObject& copy = engine::Instantiate(*original, nullptr, false);
        // The wiring is checked before the copy has run, so this tests what the template itself
        // holds, not what its behaviours add later.
        const std::vector<std::string> unresolved = UnresolvedCalls(copy);
        EXPECT_TRUE(unresolved.empty()) << Joined(unresolved);
        // Some copies may destroy themselves during the run. The handle then tests false, and the
        // Destroy below is skipped instead of touching a dead object.
        const engine::Ref<engine::GameObject> alive = &copy;
        Run(0.5);  // its behaviours start and run a while
        EXPECT_TRUE(errors.lines.empty()) << Joined(errors.lines);
        if (alive) engine::Destroy(*alive);
        // A short run after the removal lets the world move on before the next template is loaded.
        Run(0.1);
    }
}

}  // namespace
