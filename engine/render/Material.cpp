/*
 * Keeps a material's named floats in a map that can be searched by string_view, so a lookup builds
 * no std::string.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = floats_.find(property); it != floats_.end()) {
        it->second = value;
        return;
    }
    // Reached for a new name only, the one case that needs an owned key string.
    floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    color_ = other.color_;
    floats_ = other.floats_;
    texture_ = other.texture_;
}

}  // namespace engine
