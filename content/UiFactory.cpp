/*
 * Assembles UI objects in layers: Node makes the placed rectangle, Picture and Block put an image
 * on it, and Panel, TextButton and IconButton build on those two. Round turns a plain block into a
 * stretchable plate, and Label adds the bilingual caption. The builders return the component they
 * made, so a caller adjusts it afterwards; tap handling differs between them and is part of what
 * each one sets.
 */
#include "content/UiFactory.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "game/screens/LanguageTextComponent.h"
#include "game/widgets/KeyControl.h"
#include "game/widgets/PressScale.h"

using engine::GameObject;
using engine::RectTransform;

namespace content {

GameObject& UiFactory::Node(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size) {
    return RectTransform::Create(parent, name, anchor, pos, size).gameObject();
}

GameObject& UiFactory::Fill(engine::Transform& parent, const std::string& name) {
    GameObject& g = GameObject::Create(name, &parent);
    g.AddComponent<RectTransform>().StretchToParent();
    return g;
}

engine::Sprite* UiFactory::LoadSprite(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

// Decorative by default: it keeps the sprite's proportions inside `size` and takes no taps.
// IconButton turns the taps back on for its own use.
engine::Image& UiFactory::Picture(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                  glm::vec2 size, const std::string& sprite, glm::vec4 color) {
    auto& img = Node(parent, name, anchor, pos, size).AddComponent<engine::Image>();
    img.sprite = LoadSprite(sprite);
    img.preserveAspect = true;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// Unlike Picture, this leaves raycastTarget at the image's default. A block that must let taps
// through has to have it cleared by the caller, as SaveNotice does with its band.
engine::Image& UiFactory::Block(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, glm::vec4 color) {
    auto& img = Node(parent, name, anchor, pos, size).AddComponent<engine::Image>();
    img.color = color;
    return img;
}

engine::Button& UiFactory::Keys(engine::Button& button, bool main, bool back) {
    auto& key = button.gameObject().AddComponent<KeyControl>();
    key.main = main;
    key.back = back;
    return button;
}

// Changes the sprite and how it is drawn but not the colour, so the plate keeps the tint the image
// already had.
void UiFactory::Round(engine::Image& image, bool button) {
    // The borders the plate generator (tools/assets/gen_ui_plates.py) drew them with.
    image.sprite = LoadSprite(button ? "Icon/Button" : "Icon/Panel");
    image.type = engine::Image::Type::Sliced;
    // Must match the border drawn into each plate, or the corners stretch with the middle. The
    // same width is used on all four sides: a button's two 38s take 76 of its width, a panel's two
    // 56s take 112.
    const float border = button ? 38.f : 56.f;
    image.sliceBorder = glm::vec4(border);
    image.pixelsPerUnit = 1.f;
    // Undoes what Picture sets, so a plate fills its whole rectangle whatever the proportions.
    image.preserveAspect = false;
}

engine::Image& UiFactory::Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, glm::vec4 color) {
    engine::Image& img = Block(parent, name, anchor, pos, size, color);
    Round(img, false);
    return img;
}

// The Chinese text is written at once, and both strings go to the LanguageTextComponent for the
// language switch. Text that the game rewrites belongs in PlainLabel, which carries no such
// component.
engine::Text& UiFactory::Label(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size, const std::string& chinese, const std::string& english, int fontSize,
                               glm::vec4 color, engine::TextAnchor align) {
    GameObject& g = Node(parent, name, anchor, pos, size);
    auto& text = g.AddComponent<engine::Text>();
    text.SetText(chinese);
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    // A caption usually lies over a control; taking no taps, it leaves them to the button beneath.
    text.raycastTarget = false;
    auto& loc = g.AddComponent<LanguageTextComponent>();
    loc.ChineseText = chinese;
    loc.EnglishText = english;
    return text;
}

engine::Text& UiFactory::PlainLabel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                    glm::vec2 size, const std::string& value, int fontSize, glm::vec4 color) {
    auto& text = Node(parent, name, anchor, pos, size).AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

engine::Button& UiFactory::TextButton(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 pos, glm::vec2 size, const std::string& chinese,
                                      const std::string& english, glm::vec4 color, int fontSize) {
    engine::Image& bg = Block(parent, name, anchor, pos, size, color);
    Round(bg, true);
    auto& button = bg.gameObject().AddComponent<engine::Button>();
    // These tint the plate's own colour: the 0.55 green of kGreen comes to about 0.37 pressed and
    // 0.58 highlighted.
    button.colors.pressedColor = glm::vec4(0.68f, 0.68f, 0.68f, 1.f);
    button.colors.highlightedColor = glm::vec4(1.06f, 1.06f, 1.06f, 1.f);
    bg.gameObject().AddComponent<PressScale>();
    Label(bg.transform(), "Label", {0.5f, 0.5f}, {0, 0}, size, chinese, english, fontSize, kCream);
    return button;
}

engine::Button& UiFactory::IconButton(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 pos, glm::vec2 size, const std::string& sprite) {
    engine::Image& img = Picture(parent, name, anchor, pos, size, sprite);
    // Picture has just cleared this; without it the button would get no taps, since its image is
    // the only thing to hit.
    img.raycastTarget = true;
    auto& button = img.gameObject().AddComponent<engine::Button>();
    button.colors.pressedColor = glm::vec4(0.7f, 0.7f, 0.7f, 1.f);
    img.gameObject().AddComponent<PressScale>();
    return button;
}

}  // namespace content
