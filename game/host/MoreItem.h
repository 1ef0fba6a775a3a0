#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/host/MoreGameCtrl.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One entry of the more-games panel: an icon and a name; a click asks the panel to send
// this entry's game to the host.
class MoreItem : public engine::Behaviour {
    ENGINE_COMPONENT(MoreItem)
public:
    engine::Ref<engine::Image> itemIamge;
    engine::Ref<engine::Text> itemName;
    int32_t _Index = 0;

    void Init(const std::string& name, MoreGameCtrl::Channel channel, MoreGameCtrl::Company company);
    void OnClick();

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(itemIamge);
        r.Visit(itemName);
    }

protected:
    void Awake() override;
};
