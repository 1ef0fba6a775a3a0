#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/frame/BaseManager.h"

// Switches between the game's scenes by name.
class ScenesMgr : public BaseManager<ScenesMgr> {
public:
    // Single-mode load at the end of this frame; `_fun` runs at once.
    void LoadScene(const std::string& _name, const std::function<void()>& _fun = nullptr);
    // Background load on the game manager; `_fun` runs once the load is done.
    void LoadSceneAsyn(const std::string& _name, std::function<void()> _fun);

private:
    engine::Routine ReallyLoadSceneAsyn(std::string _name, std::function<void()> _fun);
};
