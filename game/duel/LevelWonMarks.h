#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LevelMgr;

// A mark of its own on each won level in the level marks row: a check that flies in from
// the middle of the screen once the level-won screen has gone, and stays.
class LevelWonMarks : public engine::Behaviour {
    ENGINE_COMPONENT(LevelWonMarks)
public:
    // One per level, placed on its level mark; parents cover the canvas.
    std::vector<engine::Ref<engine::GameObject>> _Marks;
    engine::Ref<LevelMgr> _Level;
    static constexpr float kFlySeconds = 0.7f;

    // Levels whose mark has landed or is on its way.
    int shownMarks() const { return shown_; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Update() override;

private:
    int shown_ = 0;
    float flying_ = -1.f;
    std::vector<glm::vec2> homes_;
};
