/*
 * Compares a state snapshot's name with a bare or layer-prefixed one; a snapshot without a name
 * matches nothing.
 */
#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    constexpr std::string_view kLayer = "Base Layer.";
    if (stateName.starts_with(kLayer)) stateName.remove_prefix(kLayer.size());
    return stateName == name;
}

}  // namespace engine
