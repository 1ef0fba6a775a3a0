#include "game/frame/ScenesMgr.h"

#include "engine/core/World.h"
#include "game/frame/GameManager.h"

void ScenesMgr::LoadScene(const std::string& _name, const std::function<void()>& _fun) {
    engine::World::Current().scenes().LoadScene(_name);
    if (_fun) _fun();
}

void ScenesMgr::LoadSceneAsyn(const std::string& _name, std::function<void()> _fun) {
    GameManager::instance()->StartRoutine(ReallyLoadSceneAsyn(_name, std::move(_fun)));
}

engine::Routine ScenesMgr::ReallyLoadSceneAsyn(std::string _name, std::function<void()> _fun) {
    engine::AsyncOp op = engine::World::Current().scenes().LoadSceneAsync(_name);
    // An unknown scene has been reported by the engine; there is nothing to wait for.
    if (!op) co_return;
    while (!op->isDone()) {
        co_yield op->progress();
    }
    if (_fun) _fun();
}
