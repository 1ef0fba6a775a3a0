#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
class MeshRenderer;
class Text;
}  // namespace engine
class BoomsCtrl;

// What a spent change shows: the light over the table switches between white and red
// (the rack's light flag; a red pool of light on the turntable in the rack's red
// material, a lamp in its white or red one), the room takes on the red in a quick fade,
// and the change button shows how many changes are left. Only the room: the turntable
// and the cups on it keep the white light, so their colours read as ever.
class TableLight : public engine::Behaviour {
    ENGINE_COMPONENT(TableLight)
public:
    engine::Ref<BoomsCtrl> _Rack;
    // A lamp showing the light's material, and the red pool (either may be absent).
    engine::Ref<engine::MeshRenderer> _Bulb;
    engine::Ref<engine::MeshRenderer> _Pool;
    engine::Ref<engine::Text> _CountTxt;
    // The room's own materials (walls, floor, rug, table, the rival), tinted under the red
    // lamp; never the turntable's or a cup's.
    std::vector<std::shared_ptr<engine::Material>> _Room;
    // Colour under the red lamp, as a multiple of the room's own: darker as well as
    // redder, so a red banner still stands out against it.
    glm::vec3 redTint{0.95f, 0.26f, 0.22f};
    float fadeSeconds = 0.35f;

    // 1 under the red lamp, 0 under the white, in between while it switches.
    float redness() const { return red_; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyLook(bool white);

    std::vector<glm::vec4> roomColours_;
    float red_ = 0.f;
    bool shownWhite_ = true;
    int shownCount_ = -1;
};
