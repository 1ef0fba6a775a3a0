#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Light;
class MeshRenderer;
class Text;
}  // namespace engine
class BoomsCtrl;

// What a spent change shows: the light over the table switches between white and red
// (the rack's light flag; a red pool of light on the turntable in the rack's red
// material, a lamp in its white or red one), the room's light follows in a quick fade,
// and the change button shows how many changes are left.
class TableLight : public engine::Behaviour {
    ENGINE_COMPONENT(TableLight)
public:
    engine::Ref<BoomsCtrl> _Rack;
    engine::Ref<engine::Light> _Light;
    // A lamp showing the light's material, and the red pool (either may be absent).
    engine::Ref<engine::MeshRenderer> _Bulb;
    engine::Ref<engine::MeshRenderer> _Pool;
    engine::Ref<engine::Text> _CountTxt;
    // Light colour under the red lamp, as a multiple of the room's own.
    glm::vec3 redTint{1.15f, 0.38f, 0.32f};
    float fadeSeconds = 0.35f;

    // 1 under the red lamp, 0 under the white, in between while it switches.
    float redness() const { return red_; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyLook(bool white);

    glm::vec3 white_{1.f};
    glm::vec3 whiteAmbient_{0.25f};
    float red_ = 0.f;
    bool shownWhite_ = true;
    int shownCount_ = -1;
};
