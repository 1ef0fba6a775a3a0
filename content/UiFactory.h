#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace content {

// Small builders for the panels and the HUD. Positions are canvas units (1080 x 1920,
// origin bottom-left); `anchor` is both anchors and the pivot unless stretched.
class UiFactory {
public:
    // An empty UI object anchored at `anchor`, offset by `pos`, of size `size`.
    static engine::GameObject& Node(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                    glm::vec2 size);
    // An object covering its parent.
    static engine::GameObject& Fill(engine::Transform& parent, const std::string& name);
    static engine::Image& Picture(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                  glm::vec2 size, const std::string& sprite, glm::vec4 color = glm::vec4(1.f));
    static engine::Image& Block(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, glm::vec4 color);
    // A rounded plate with a soft shadow in `color` (panels, chips, banners). The plate sits
    // a little inside the rectangle, which also holds its shadow.
    static engine::Image& Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, glm::vec4 color);
    // Makes an image a rounded plate: the panel's plate, or the smaller button plate.
    static void Round(engine::Image& image, bool button);
    // A label with both languages' texts (it follows the language switch).
    static engine::Text& Label(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size, const std::string& chinese, const std::string& english, int fontSize,
                               glm::vec4 color = glm::vec4(1.f),
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    // A label that shows what the game writes into it (counts, numbers).
    static engine::Text& PlainLabel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                    glm::vec2 size, const std::string& text, int fontSize,
                                    glm::vec4 color = glm::vec4(1.f));
    // A rounded button in `color` with a localized caption; it dims and sinks when pressed.
    static engine::Button& TextButton(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 pos, glm::vec2 size, const std::string& chinese,
                                      const std::string& english, glm::vec4 color, int fontSize = kButton);
    // A button showing a sprite.
    static engine::Button& IconButton(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 pos, glm::vec2 size, const std::string& sprite);
    static engine::Sprite* LoadSprite(const std::string& path);
    // Marks a control as the one Enter (main) and/or Escape (back) presses on its screen.
    static engine::Button& Keys(engine::Button& button, bool main, bool back);

    // The type scale: every label takes one of these sizes.
    static constexpr int kDisplay = 120;
    static constexpr int kTitle = 84;
    static constexpr int kHeading = 60;
    static constexpr int kButton = 52;
    static constexpr int kBody = 44;
    static constexpr int kSmall = 36;
    // Dense lines of figures: results, summaries, tags.
    static constexpr int kCaption = 30;

    // The palette.
    static constexpr glm::vec4 kGold{0.95f, 0.78f, 0.35f, 1.f};
    static constexpr glm::vec4 kCream{0.96f, 0.93f, 0.85f, 1.f};
    // Panels hide what is behind them; only their shadows are soft.
    static constexpr glm::vec4 kPanel{0.10f, 0.09f, 0.08f, 1.f};
    // Pages of text are read: nothing shows through them.
    static constexpr glm::vec4 kPage{0.10f, 0.09f, 0.08f, 1.f};
    static constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.55f};
    static constexpr glm::vec4 kRed{0.72f, 0.16f, 0.18f, 1.f};
    static constexpr glm::vec4 kGreen{0.20f, 0.55f, 0.32f, 1.f};
    static constexpr glm::vec4 kBlue{0.20f, 0.42f, 0.66f, 1.f};
    static constexpr glm::vec4 kGrey{0.32f, 0.30f, 0.28f, 1.f};
};

}  // namespace content
