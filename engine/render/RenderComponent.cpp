#include "engine/render/RenderComponent.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<RenderComponent*>& LiveList() {
    static std::vector<RenderComponent*> live;
    return live;
}

uint64_t g_version = 0;

}  // namespace

RenderComponent::RenderComponent(Kind kind) : kind_(kind) { Join(); }

RenderComponent::RenderComponent(const RenderComponent& other) : Component(other), kind_(other.kind_) { Join(); }

RenderComponent::~RenderComponent() {
    auto& live = LiveList();
    // Most go soon after they came (a rack's cups, a panel): searched from the back.
    const auto it = std::find(live.rbegin(), live.rend(), this);
    if (it != live.rend()) live.erase(std::next(it).base());
    ++g_version;
}

void RenderComponent::Join() {
    LiveList().push_back(this);
    ++g_version;
}

const std::vector<RenderComponent*>& RenderComponent::Live() { return LiveList(); }

uint64_t RenderComponent::Version() { return g_version; }

}  // namespace engine
