#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A component the frame draws with: a mesh renderer, light, camera or sorting group.
// Each joins a list of the live ones as it is made and leaves it as it goes, so the
// frame finds them without looking at every component of every object, and tells by
// the list's version that none came or went.
class RenderComponent : public Component {
public:
    enum class Kind { MeshRenderer, Light, Camera, SortingGroup };

    explicit RenderComponent(Kind kind);
    RenderComponent(const RenderComponent& other);
    RenderComponent& operator=(const RenderComponent&) = delete;
    ~RenderComponent() override;

    Kind kind() const { return kind_; }

    // The live ones, in the order made.
    static const std::vector<RenderComponent*>& Live();
    // Changes whenever one is made or goes.
    static uint64_t Version();

private:
    void Join();
    Kind kind_;
};

}  // namespace engine
