// Every scene and template the content registers, built and checked as a whole: nothing
// logs an error, every control wired by name reaches an operation that exists, and a copy
// of a template holds no handle into the template it was copied from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

template <class... A>
void CheckEvent(const engine::UiEvent<A...>& event, const std::string& where, std::vector<std::string>& faults) {
    event.ForEachCall([&](engine::Behaviour* target, const std::string& method, bool withText) {
        if (!target) {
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
            if (auto* m = dynamic_cast<MyButton*>(c.get()))
                if (m->OnLongPress()) CheckEvent(*m->OnLongPress(), where, faults);
        }
    });
    return faults;
}

// Handles in a copy that still point into the original: fields its VisitRefs left out.
// A handle is found by its bytes wherever it sits in a component, so plain data can look
// like one; the caller keeps only what two separate builds of the template agree on.
std::vector<std::string> HandlesIntoTheOriginal(engine::GameObject& original, engine::GameObject& copy) {
    std::vector<engine::Ref<engine::Object>> inOriginal;
    engine::ForEachInTree(original, [&](engine::GameObject& g) {
        inOriginal.emplace_back(&g);
        for (const auto& c : g.components()) inOriginal.emplace_back(c.get());
    });
    static_assert(sizeof(engine::Ref<engine::Object>) == sizeof(engine::RefBase));
    std::vector<std::string> found;
    engine::ForEachInTree(copy, [&](engine::GameObject& g) {
        for (size_t k = 0; k < g.components().size(); ++k) {
            const engine::Component& c = *g.components()[k];
            const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
            for (size_t at = 0; at + sizeof(engine::RefBase) <= c.ObjectSize(); at += alignof(engine::RefBase))
                for (const auto& handle : inOriginal)
                    if (std::memcmp(bytes + at, &handle, sizeof(engine::RefBase)) == 0)
                        found.push_back(g.name() + "." + std::string(c.TypeName()) + "#" + std::to_string(k) +
                                        " at byte " + std::to_string(at));
        }
    });
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += "\n  " + l;
    return text;
}

class ContentTest : public GameFixture {};

TEST_F(ContentTest, EverySceneBuildsRunsAndWiresOnlyOperationsThatExist) {
    const std::vector<std::string> scenes = engine::SceneManager::RegisteredNames();
    ASSERT_GE(scenes.size(), 3u) << "Boot, Main and Game at least";
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        engine::World w;
        engine::PrefsStore store;
        w.SetPrefs(&store);
        w.SetHost(&host);
        engine::ResourceStore::Of(w).SetRoot(LASTSIP_ASSETS_DIR);
        ErrorLines errors;
        ASSERT_TRUE(content::Startup::Begin(w, name));
        w.Advance(3.0);
        ASSERT_NE(w.scenes().activeScene(), nullptr);
        if (name != "Boot") EXPECT_EQ(w.scenes().activeScene()->name(), name);
        std::vector<std::string> faults;
        w.scenes().ForEachScene([&](engine::Scene& s) {
            for (size_t i = 0; i < s.rootCount(); ++i) {
                auto found = UnresolvedCalls(s.GetRoot(i));
                faults.insert(faults.end(), found.begin(), found.end());
            }
        });
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        EXPECT_TRUE(errors.lines.empty()) << Joined(errors.lines);
    }
}

TEST_F(ContentTest, EveryTemplateCopiesIntoItselfAndWiresOnlyOperationsThatExist) {
    Begin("Game");
    const std::vector<std::string> paths = engine::ResourceStore::TemplatePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ErrorLines errors;
        engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_NE(original, nullptr);
        // The same template built again in a world of its own has other handles but the
        // same data: a real stale handle shows in both copies, a look-alike in one at most.
        std::vector<std::string> staleThere;
        {
            engine::World other;
            engine::ResourceStore::Of(other).SetRoot(LASTSIP_ASSETS_DIR);
            engine::GameObject* again = engine::Resources::Load<engine::GameObject>(path);
            ASSERT_NE(again, nullptr);
            staleThere = HandlesIntoTheOriginal(*again, engine::Instantiate(*again, nullptr, false));
        }
        engine::GameObject& copy = engine::Instantiate(*original, nullptr, false);
        std::vector<std::string> stale;
        for (const std::string& here : HandlesIntoTheOriginal(*original, copy))
            if (std::find(staleThere.begin(), staleThere.end(), here) != staleThere.end()) stale.push_back(here);
        EXPECT_TRUE(stale.empty()) << "fields left out of VisitRefs:" << Joined(stale);
        const std::vector<std::string> unresolved = UnresolvedCalls(copy);
        EXPECT_TRUE(unresolved.empty()) << Joined(unresolved);
        const engine::Ref<engine::GameObject> alive = &copy;
        Run(0.5);  // its behaviours start and run a while
        EXPECT_TRUE(errors.lines.empty()) << Joined(errors.lines);
        if (alive) engine::Destroy(*alive);
        Run(0.1);
    }
}

}  // namespace
