#pragma once
#include <glm/vec4.hpp>
#include <string>

namespace engine {

// A piece of text drawn in one style, as rich-text parsing produces it. The text may hold
// '\n'; it never holds markup.
struct TextRun {
    std::string text;
    glm::vec4 color{1.f};
    bool bold = false;
    bool italic = false;
    // Font size for this run; 0 = the label's own size.
    int size = 0;
};

}  // namespace engine
