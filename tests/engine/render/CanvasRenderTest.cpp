/*
 * Draws UI canvases offscreen and checks the resulting pixels, together with the counters of the
 * caches behind them. A test builds a canvas with blocks or labels in canvas units, calls Render,
 * and samples the frame through helpers that convert canvas points to screen pixels. Some tests
 * cover drawing order, blending, hiding, rotation, masks and text. Others render several frames
 * and compare counts taken before and after, because a scaled or sliced picture is kept only once
 * its size has held still. What is cached may therefore change from one render to the next while
 * the picture on screen must not.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RenderTestKit.h"
#include "engine/assets/Sprite.h"
#include "engine/core/World.h"
#include "engine/render/SpriteTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// UI on a 270 × 480 target: a quarter of the 1080 × 1920 reference, so one screen pixel
// is four canvas units.
class CanvasRenderTest : public RenderTest {
protected:
    CanvasRenderTest() {
        width = 270;
        height = 480;
    }

    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& root = GameObject::Create(name);
        root.AddComponent<RectTransform>();
        root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return root;
    }
    // A child placed by its bottom-left corner in canvas units (origin bottom-left).
    RectTransform& AddNode(GameObject& parent, const std::string& name, glm::vec2 bottomLeft, glm::vec2 size) {
        return RectTransform::Create(parent.transform(), name, {0.f, 0.f}, bottomLeft, size);
    }
    engine::Image& AddBlock(GameObject& parent, const std::string& name, glm::vec2 bottomLeft, glm::vec2 size,
                            glm::vec4 color) {
        auto& image = AddNode(parent, name, bottomLeft, size).gameObject().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    engine::Text& AddLabel(GameObject& parent, const std::string& name, glm::vec2 bottomLeft, glm::vec2 size,
                           const std::string& text, int fontSize = 120) {
        auto& label = AddNode(parent, name, bottomLeft, size).gameObject().AddComponent<engine::Text>();
        label.SetText(text);
        label.fontSize = fontSize;
        label.color = glm::vec4(1.f);
        return label;
    }
    // Screen pixel of a canvas point.
    Color At(glm::vec2 canvasPoint) {
        // The cast truncates, so the pixel containing the point is read; probes sit well inside an
        // area so that its rounded edges do not matter.
        const glm::vec2 p = engine::Canvas::CanvasToScreen(canvasPoint);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Screen pixels at canvas points, each near its colour.
    struct Probe {
        glm::vec2 at;
        Color expected;
        const char* what;
    };
    void ExpectProbes(std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.what);
            EXPECT_TRUE(Near(At(p.at), p.expected, 8)) << Describe(At(p.at));
        }
    }
    // Covered pixels inside a canvas rectangle.
    int CoveredIn(glm::vec2 bottomLeft, glm::vec2 size) {
        // Canvas y grows upwards and screen y downwards, so the canvas rectangle's top-left corner
        // gives the smallest pixel coordinates. {140, 760} sized {800, 400} becomes x 35 to 235
        // and y 190 to 290.
        const glm::vec2 tl = engine::Canvas::CanvasToScreen(bottomLeft + glm::vec2(0.f, size.y));
        const glm::vec2 br = engine::Canvas::CanvasToScreen(bottomLeft + glm::vec2(size.x, 0.f));
        return CoveredPixels(int(tl.x), int(tl.y), int(br.x), int(br.y));
    }
};

TEST_F(CanvasRenderTest, CanvasDrawsOverTheWorld) {
    AddMesh("Wall", engine::Mesh::Box({20, 20, 1}), {0, 0, 5}, {1, 0, 0, 1});
    GameObject& canvas = AddCanvas("Canvas");
    // The panel spans 340 to 740 by 760 to 1160 and so holds the centre (540, 960), while pixel
    // (5, 5) lies far outside it.
    AddBlock(canvas, "Panel", {340, 760}, {400, 400}, {0, 0, 1, 1});
    Render();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Describe(Centre());
    EXPECT_TRUE(Near(Pixel(5, 5), kRed)) << "the world shows around the panel";
}

TEST_F(CanvasRenderTest, ColourAlphaBlendsWithWhatIsBelow) {
    AddMesh("Wall", engine::Mesh::Box({20, 20, 1}), {0, 0, 5}, {1, 0, 0, 1});
    GameObject& canvas = AddCanvas("Canvas");
    AddBlock(canvas, "Veil", {0, 0}, {1080, 1920}, {0, 0, 1, 0.5f});
    Render();
    // Half of the red wall's 255 and half of the veil's 255 each give about 128.
    const Color c = Centre();
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
}

TEST_F(CanvasRenderTest, LaterSiblingsDrawOverEarlierOnesAndChildrenOverParents) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& back = AddBlock(canvas, "Back", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
    AddBlock(canvas, "Front", {0, 0}, {540, 1920}, {0, 1, 0, 1});
    // Front covers x below 540 and Child x from 800 up, so the probes at 100, 700 and 1000 each
    // see a different block on top.
    AddBlock(back.gameObject(), "Child", {800, 0}, {280, 1920}, {0, 0, 1, 1});
    Render();
    EXPECT_TRUE(Near(At({100, 960}), kGreen)) << "the later sibling";
    EXPECT_TRUE(Near(At({700, 960}), kRed)) << "the parent alone";
    EXPECT_TRUE(Near(At({1000, 960}), kBlue)) << "the child over its parent";
}

TEST_F(CanvasRenderTest, CanvasesDrawBySortingOrder) {
    for (bool redOnTop : {true, false}) {
        SCOPED_TRACE(redOnTop ? "red canvas sorted higher" : "blue canvas sorted higher");
        // Each round starts from a fresh empty scene, or the canvases of the first round would be
        // drawn as well. Blue is created last both times, so red on top shows that sortingOrder
        // beats creation order.
        world.scenes().LoadSceneNow("RenderTest.Empty");
        GameObject& red = AddCanvas("Red", redOnTop ? 5 : 0);
        AddBlock(red, "Fill", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
        GameObject& blue = AddCanvas("Blue", redOnTop ? 0 : 5);
        AddBlock(blue, "Fill", {0, 0}, {1080, 1920}, {0, 0, 1, 1});
        Render();
        EXPECT_TRUE(Near(Centre(), redOnTop ? kRed : kBlue)) << Describe(Centre());
    }
}

struct HiddenUiCase {
    const char* name;
    // Called after the panel is built and before the single render; the canvas cases reach the
    // canvas as the image's parent.
    std::function<void(engine::Image&)> hide;
};
void PrintTo(const HiddenUiCase& c, std::ostream* os) { *os << c.name; }

class CanvasHidden : public CanvasRenderTest, public ::testing::WithParamInterface<HiddenUiCase> {};

TEST_P(CanvasHidden, DrawsNothing) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& panel = AddBlock(canvas, "Panel", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
    GetParam().hide(panel);
    Render();
    EXPECT_EQ(CoveredPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CanvasHidden,
    ::testing::Values(
        HiddenUiCase{"InactiveObject", [](auto& i) { i.gameObject().SetActive(false); }},
        HiddenUiCase{"InactiveCanvas", [](auto& i) { i.transform().parent()->gameObject().SetActive(false); }},
        HiddenUiCase{"DisabledCanvas",
                     [](auto& i) {
                         // The lambda's parameter is auto, so the template keyword is needed for
                         // the compiler to read GetComponent and its angle bracket as a template
                         // call.
                         i.transform().parent()->gameObject().template GetComponent<engine::Canvas>()->SetEnabled(
                             false);
                     }},
        HiddenUiCase{"DisabledImage", [](auto& i) { i.SetEnabled(false); }},
        HiddenUiCase{"ZeroAlpha", [](auto& i) { i.color.a = 0.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasRenderTest, APictureChangingSizeEveryFrameIsNotCopiedEveryFrameAndIsKeptOnceItSettles) {
    // 2 × 1 pixels: red then green, growing by a few pixels each frame as a pulse does.
    engine::Sprite sprite(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Pulse", {140, 760}, {800, 400}, {1, 1, 1, 1});
    image.sprite = &sprite;
    Render();
    const size_t first = target->frame().sprites().scaleCount();
    for (int i = 1; i <= 20; ++i) {
        // Eight units more each frame are two screen pixels, so no two frames in a row have the
        // same size.
        const float w = 800.f + 8.f * i;
        image.rectTransform()->sizeDelta = glm::vec2(w, 400.f);
        Render();
        // Points at 10% and 90% of the current width: the red half must stay on the left and the
        // green on the right as the picture grows.
        const glm::vec2 left{140.f + 0.1f * w, 960.f}, right{140.f + 0.9f * w, 960.f};
        EXPECT_TRUE(Near(At(left), kRed)) << i << ": " << Describe(At(left));
        EXPECT_TRUE(Near(At(right), kGreen)) << i << ": " << Describe(At(right));
    }
    const size_t whilePulsing = target->frame().sprites().scaleCount() - first;
    EXPECT_LE(whilePulsing, 4u) << "a changing size is scaled as it is drawn, not copied every frame";
    for (int i = 0; i < 3; ++i) Render();
    const size_t settled = target->frame().sprites().scaleCount();
    // Three frames at the last size add exactly one copy, and the render after them adds none.
    EXPECT_EQ(settled, first + whilePulsing + 1) << "a size that holds still is copied once";
    Render();
    EXPECT_EQ(target->frame().sprites().scaleCount(), settled);
}

TEST_F(CanvasRenderTest, SpritesAreDrawnIntoTheirRectangleAndFollowPixelChanges) {
    // 2 × 1 pixels: red then green.
    engine::Sprite sprite(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Picture", {140, 760}, {800, 400}, {1, 1, 1, 1});
    image.sprite = &sprite;
    Render();
    // The rectangle runs from 140 to 940, its halves meeting at 540, so 300 lies in the red
    // pixel's half and 780 in the green one's.
    EXPECT_TRUE(Near(At({300, 960}), kRed)) << Describe(At({300, 960}));
    EXPECT_TRUE(Near(At({780, 960}), kGreen)) << Describe(At({780, 960}));
    EXPECT_TRUE(Near(At({100, 960}), kBackground)) << "nothing outside the rectangle";
    const size_t uploads = target->frame().sprites().uploadCount();
    Render();
    EXPECT_EQ(target->frame().sprites().uploadCount(), uploads) << "an unchanged sprite is not uploaded again";

    // A video frame arrives: new pixels, new version.
    sprite.mutablePixels() = {0, 0, 255, 255, 0, 0, 255, 255};
    // Marking the sprite comes after the pixels are written and before the render. The next frame
    // then uploads it exactly once.
    sprite.MarkChanged();
    Render();
    EXPECT_TRUE(Near(At({300, 960}), kBlue)) << Describe(At({300, 960}));
    EXPECT_EQ(target->frame().sprites().uploadCount(), uploads + 1);
}

// A 3 × 3 picture: red corners, green edges, a blue middle, sliced one pixel in.
struct SlicedPicture {
    engine::Sprite sprite{3, 3, {255, 0,   0, 255, 0, 255, 0,   255, 255, 0,   0, 255,  //
                                 0,   255, 0, 255, 0, 0,   255, 255, 0,   255, 0, 255,  //
                                 255, 0,   0, 255, 0, 255, 0,   255, 255, 0,   0, 255}};
    void Apply(engine::Image& image, float unitsPerPixel) {
        image.sprite = &sprite;
        image.type = engine::Image::Type::Sliced;
        image.sliceBorder = glm::vec4(1.f);
        // One border pixel covers unitsPerPixel canvas units: with 80 the corners are 80 units
        // square, 20 screen pixels on this target.
        image.pixelsPerUnit = 1.f / unitsPerPixel;
    }
};

TEST_F(CanvasRenderTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    SlicedPicture picture;
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Plate", {140, 760}, {800, 400}, {1, 1, 1, 1});
    picture.Apply(image, 80.f);
    Render();
    // The plate spans 140 to 940 by 760 to 1160, so its middle starts at x = 220. The probe at 260
    // tells slicing from plain stretching, which would make the left column 267 units wide and
    // show green there.
    ExpectProbes({{{180, 800}, kRed, "bottom-left corner, 80 units square"},
                  {{900, 1120}, kRed, "top-right corner"},
                  {{540, 960}, kBlue, "the middle"},
                  {{180, 960}, kGreen, "left edge"},
                  {{540, 800}, kGreen, "bottom edge"},
                  {{260, 960}, kBlue, "just past the left border"},
                  {{100, 960}, kBackground, "outside"}});
}

// Every pixel of the last frame.
std::vector<uint32_t> Pixels(const engine::OffscreenRenderer& target, int width, int height) {
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = target.PixelAt(x, y);
            // Packs the four channels into one number without loss, so comparing two vectors is an
            // exact comparison of the frames.
            out.push_back(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return out;
}

struct KeptPlateCase {
    const char* name;
    glm::vec4 color;
    bool clearCorners;
};

class KeptSlicedPlate : public CanvasRenderTest, public ::testing::WithParamInterface<KeptPlateCase> {};

// Draws one plate in two ways and demands identical pixels. A zero budget forces drawing part by
// part, which gives the reference; a budget with room lets the plate be composed and kept, and a
// further frame must reuse it.
TEST_P(KeptSlicedPlate, IsComposedOnceAndShowsTheSamePixelsAsItsParts) {
    SlicedPicture picture;
    // Indices 0, 2, 6 and 8 are the corners of the 3 x 3 picture and + 3 is the alpha byte, so the
    // last one written is byte 35 of 0 to 35.
    if (GetParam().clearCorners)
        for (int i : {0, 2, 6, 8}) picture.sprite.mutablePixels()[i * 4 + 3] = 0;
    GameObject& canvas = AddCanvas("Canvas");
    // An opaque background of mixed colour lets errors in blending show for the faded plate and
    // the clear corners.
    AddBlock(canvas, "Behind", {0, 0}, {1080, 1920}, {0.3f, 0.6f, 0.2f, 1.f});
    // Off the pixel grid, so the parts' edges are rounded as a sliding panel's are.
    engine::Image& image = AddBlock(canvas, "Plate", {141.3f, 757.9f}, {802.6f, 405.1f}, GetParam().color);
    picture.Apply(image, 80.f);
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    sprites.SetSlicedBudget(0);
    Render();
    EXPECT_EQ(sprites.slicedCount(), 0u);
    const auto byParts = Pixels(*target, width, height);
    // 1 MiB, far more than the plate's roughly 200 x 100 pixels * 4 bytes = 80,000. Its size has
    // already held still for two frames, so the next render composes it.
    sprites.SetSlicedBudget(1u << 20);
    Render();
    EXPECT_EQ(sprites.slicedCount(), 1u);
    EXPECT_EQ(Pixels(*target, width, height), byParts);
    const size_t scalings = sprites.scaleCount();
    Render();
    EXPECT_EQ(sprites.scaleCount(), scalings) << "a kept plate is not composed again";
    EXPECT_EQ(Pixels(*target, width, height), byParts);
}

INSTANTIATE_TEST_SUITE_P(CanvasRenderTest, KeptSlicedPlate,
                         ::testing::Values(KeptPlateCase{"Opaque", {1, 1, 1, 1}, false},
                                           KeptPlateCase{"TintedAndFaded", {1, 0.5f, 0.8f, 0.6f}, false},
                                           KeptPlateCase{"ClearCorners", {1, 1, 1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasRenderTest, AKeptSlicedPlateIsRemadeWhenItsSizeChanges) {
    SlicedPicture picture;
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Plate", {140, 760}, {800, 400}, {1, 1, 1, 1});
    picture.Apply(image, 80.f);
    Render();
    // The second frame at an unchanged size composes the plate, so the baseline below includes
    // that work.
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    const size_t scalings = sprites.scaleCount();
    image.rectTransform()->sizeDelta = glm::vec2(800.f, 800.f);
    // Drawn part by part the first frame, composed at the new size the next.
    for (size_t composed : {0u, 1u}) {
        Render();
        EXPECT_EQ(sprites.scaleCount(), scalings + composed);
        ExpectProbes({{{180, 800}, kRed, "bottom-left corner"},
                      {{900, 1520}, kRed, "new top-right corner"},
                      {{540, 1160}, kBlue, "the middle"},
                      {{540, 1520}, kGreen, "new top edge"},
                      {{900, 1120}, kGreen, "where the old corner was"}});
    }
    Render();
    EXPECT_EQ(sprites.scaleCount(), scalings + 1);
    // Both sizes are kept a while (200 x 100 and 200 x 200 pixels); the rows of their
    // stretched middles repeat and are each kept once.
    EXPECT_EQ(sprites.slicedCount(), 2u);
    // Both pictures in full would take 200 * (100 + 200) * 4 = 240,000 bytes; keeping repeated
    // rows once has to bring that under 24,000.
    EXPECT_LT(sprites.slicedBytes(), 200u * 300u * 4u / 10u);
}

TEST_F(CanvasRenderTest, AStretchingSlicedPlateIsNotComposedUntilItHoldsStill) {
    SlicedPicture picture;
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Plate", {140, 760}, {400, 400}, {1, 1, 1, 1});
    picture.Apply(image, 80.f);
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    const size_t scalings = sprites.scaleCount();
    for (int i = 1; i <= 10; ++i) {
        image.rectTransform()->sizeDelta = glm::vec2(400.f + 40.f * i, 400.f);
        Render();
        // The right edge lies at 140 + 400 + 40 * i, so this is 40 units inside it and 20 above
        // the bottom, within the 80-unit corner.
        const glm::vec2 corner{100.f + 400.f + 40.f * i, 780.f};
        EXPECT_TRUE(Near(At(corner), kRed, 8)) << i << ": " << Describe(At(corner));
    }
    EXPECT_EQ(sprites.scaleCount(), scalings);
    EXPECT_EQ(sprites.slicedCount(), 0u);
    // The size of the tenth step is drawn a second time here, which is what lets the plate be
    // composed.
    Render();
    EXPECT_EQ(sprites.scaleCount(), scalings + 1);
}

TEST_F(CanvasRenderTest, AScreenOfManyPlatesHasThemAllKeptWithinAFewFrames) {
    // More plates than the images tracked while they settle, each of its own size; two
    // plates of one size share one picture.
    SlicedPicture picture;
    GameObject& canvas = AddCanvas("Canvas");
    for (int i = 0; i < 101; ++i) {
        // Plate 100 wraps to k = 0 and has the place and size of plate 0. That makes 101 images
        // but 100 distinct sizes, from 40 x 40 to 76 x 76 units, which is the count expected
        // below.
        const int k = i % 100;
        picture.Apply(AddBlock(canvas, "Plate" + std::to_string(i), {10.f + 100.f * (k % 10), 10.f + 100.f * (k / 10)},
                               {40.f + 4.f * (k % 10), 40.f + 4.f * (k / 10)}, {1, 1, 1, 1}),
                      8.f);
    }
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    EXPECT_EQ(sprites.slicedCount(), 0u);
    // Those settled free their places for the rest.
    for (int frame = 0; frame < 3; ++frame) Render();
    EXPECT_EQ(sprites.slicedCount(), 100u);
    const size_t scalings = sprites.scaleCount();
    Render();
    EXPECT_EQ(sprites.scaleCount(), scalings);
    // Plate 0 spans 10 to 50 with 8-unit borders, so (30, 30) is its blue middle.
    EXPECT_TRUE(Near(At({30, 30}), kBlue, 8)) << Describe(At({30, 30}));
}

TEST_F(CanvasRenderTest, KeptSlicedPlatesStayWithinTheirBudgetAndTheOldestGoFirst) {
    SlicedPicture first, second;
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& a = AddBlock(canvas, "First", {140, 160}, {800, 400}, {1, 1, 1, 1});
    engine::Image& b = AddBlock(canvas, "Second", {140, 960}, {800, 600}, {1, 1, 1, 1});
    first.Apply(a, 80.f);
    second.Apply(b, 80.f);
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    // Room to compose the larger plate (200 x 150 pixels, whole while it is made), not
    // beside another.
    const size_t budget = 200 * 150 * 4;
    // Taken whole, the first plate needs 200 * 100 * 4 = 80,000 bytes and the second 120,000,
    // which is the entire budget. The limit must hold as soon as it is set, not only after the
    // next frame.
    sprites.SetSlicedBudget(budget);
    EXPECT_LE(sprites.slicedBytes(), budget);
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        EXPECT_EQ(sprites.slicedCount(), 1u) << frame;
        EXPECT_LE(sprites.slicedBytes(), budget) << frame;
        // The plate that did not fit is drawn part by part.
        EXPECT_TRUE(Near(At({540, 360}), kBlue, 8)) << Describe(At({540, 360}));
        EXPECT_TRUE(Near(At({540, 1260}), kBlue, 8)) << Describe(At({540, 1260}));
    }
    // Only the second shows for a while: its plate takes the first one's place.
    a.color.a = 0.f;
    const size_t scalings = sprites.scaleCount();
    Render();
    Render();
    EXPECT_EQ(sprites.slicedCount(), 1u);
    EXPECT_LE(sprites.slicedBytes(), budget);
    EXPECT_TRUE(Near(At({540, 1260}), kBlue, 8)) << Describe(At({540, 1260}));
    // How many pictures this took is left open; the test only requires that one more frame adds
    // none.
    const size_t composed = sprites.scaleCount() - scalings;
    Render();
    EXPECT_EQ(sprites.scaleCount() - scalings, composed) << "the plate that now fits is kept";
}

// A plate hidden longer than the kept frames: it stays while the kept plates hold a
// quarter of the budget or less, so showing it again composes nothing; over that it goes.
struct StalePlateCase {
    const char* name;
    size_t budgetInPlates;  // the budget, in bytes of the kept plate
    bool stays;
};

void PrintTo(const StalePlateCase& c, std::ostream* os) { *os << c.name; }

class StaleSlicedPlate : public CanvasRenderTest, public ::testing::WithParamInterface<StalePlateCase> {};

TEST_P(StaleSlicedPlate, StaysWhileThePlatesHoldAQuarterOfTheBudget) {
    SlicedPicture picture;
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Plate", {140, 760}, {800, 400}, {1, 1, 1, 1});
    picture.Apply(image, 80.f);
    Render();
    Render();
    engine::SpriteTextures& sprites = target->frame().sprites();
    ASSERT_EQ(sprites.slicedCount(), 1u);
    const auto shown = Pixels(*target, width, height);
    // Four times the plate's bytes put it at exactly a quarter of the budget, which still counts
    // as staying; three times put it at a third. Either budget has room for the plate, so it is
    // not dropped yet.
    sprites.SetSlicedBudget(sprites.slicedBytes() * GetParam().budgetInPlates);
    ASSERT_EQ(sprites.slicedCount(), 1u);
    image.gameObject().SetActive(false);
    Render();
    // EndFrame alone ages the kept pictures without drawing. One frame is rendered first with the
    // plate hidden, and the extra 120 go well past kKeptFrames.
    for (uint64_t frame = 0; frame < engine::SpriteTextures::kKeptFrames + 120; ++frame) sprites.EndFrame();
    EXPECT_EQ(sprites.slicedCount(), GetParam().stays ? 1u : 0u);
    image.gameObject().SetActive(true);
    const size_t scalings = sprites.scaleCount();
    // Two renders give a dropped plate the chance to be composed again; the pixels must match the
    // first picture in either case.
    Render();
    Render();
    if (GetParam().stays) {
        EXPECT_EQ(sprites.scaleCount(), scalings) << "shown again, not composed anew";
    }
    EXPECT_EQ(Pixels(*target, width, height), shown);
}

INSTANTIATE_TEST_SUITE_P(CanvasRenderTest, StaleSlicedPlate,
                         ::testing::Values(StalePlateCase{"AQuarterOfTheBudget", 4, true},
                                           StalePlateCase{"MoreThanAQuarter", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageSlices, BordersWiderThanTheRectangleShrinkToFit) {
    engine::World world;
    SlicedPicture picture;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::Image& image = RectTransform::Create(canvas.transform(), "Plate", {0.f, 0.f}, {0, 0}, {100, 100})
                               .gameObject()
                               .AddComponent<engine::Image>();
    picture.Apply(image, 40.f);  // borders of 40 canvas units
    struct Case {
        glm::vec2 size;
        int parts;
        glm::vec2 corner;
    };
    // Borders are 40 units. At 200 x 120 they fit and leave 9 parts. At 100 x 60 the top and
    // bottom ones need 80, so they shrink to 30 and the middle row vanishes, leaving 6. At 60 x 60
    // both pairs shrink to 30 and only the 4 corners remain.
    for (const Case& c : {Case{{200, 120}, 9, {40, 40}}, Case{{100, 60}, 6, {40, 30}}, Case{{60, 60}, 4, {30, 30}}}) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        image.rectTransform()->sizeDelta = c.size;
        std::array<engine::Rect, 9> locals, uvs;
        // GetSlices fills the arrays from the front and returns how many entries are used; only
        // those are added up for the area.
        ASSERT_EQ(image.GetSlices(locals, uvs), c.parts);
        EXPECT_FLOAT_EQ(locals[0].width, c.corner.x);
        EXPECT_FLOAT_EQ(locals[0].height, c.corner.y);
        EXPECT_FLOAT_EQ(uvs[0].width, 1.f / 3.f) << "a shrunk corner still shows the whole corner of the picture";
        float area = 0.f;
        for (int i = 0; i < c.parts; ++i)
            area += locals[static_cast<size_t>(i)].width * locals[static_cast<size_t>(i)].height;
        EXPECT_FLOAT_EQ(area, c.size.x * c.size.y) << "the parts tile the rectangle";
    }
}

TEST_F(CanvasRenderTest, SpriteIsTintedByTheDrawnColour) {
    engine::Sprite sprite(1, 1, {255, 255, 255, 255});
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Picture", {0, 0}, {1080, 1920}, {0, 1, 0, 1});
    image.sprite = &sprite;
    Render();
    EXPECT_TRUE(Near(Centre(), kGreen)) << Describe(Centre());
}

TEST_F(CanvasRenderTest, RotatedImagesAreDrawnTurned) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Image& image = AddBlock(canvas, "Diamond", {340, 760}, {400, 400}, {1, 0, 0, 1});
    auto* rt = engine::RectTransformOf(image);
    // The square turns about its pivot, so the pivot moves to the middle and the position to the
    // old centre, 340 + 200 and 760 + 200, which leaves the square where it was before the turn.
    rt->pivot = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(540.f, 960.f);
    rt->SetLocalEulerAngles({0.f, 0.f, 45.f});
    Render();
    EXPECT_TRUE(Near(Centre(), kRed));
    EXPECT_TRUE(Near(At({350, 770}), kBackground)) << "the square's corner turned away";
    // The half diagonal is 200 * 1.414 = 283, so the top reaches 1243, beyond the unturned edge at
    // 1160.
    EXPECT_TRUE(Near(At({540, 1220}), kRed)) << "a diamond's top reaches beyond the square";
}

TEST_F(CanvasRenderTest, MasksClipTheirChildren) {
    GameObject& canvas = AddCanvas("Canvas");
    RectTransform& viewport = AddNode(canvas, "Viewport", {0, 0}, {540, 1920});
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    // The content is twice as wide as its 540-unit viewport; 200 lies in the shown half and 900 in
    // the clipped one.
    AddBlock(viewport.gameObject(), "Content", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
    Render();
    EXPECT_TRUE(Near(At({200, 960}), kRed));
    EXPECT_TRUE(Near(At({900, 960}), kBackground)) << Describe(At({900, 960}));
}

TEST_F(CanvasRenderTest, ChineseLabelLeavesGlyphPixelsInsideItsRectOnly) {
    ASSERT_FALSE(Font().empty()) << "a Chinese font is needed (fonts-wqy-microhei)";
    GameObject& canvas = AddCanvas("Canvas");
    engine::Text& label = AddLabel(canvas, "Title", {140, 760}, {800, 400}, "最后一口");
    label.alignment = engine::TextAnchor::MiddleCenter;
    Render();
    const int inside = CoveredIn({140, 760}, {800, 400});
    EXPECT_GT(inside, 200) << "four 30-pixel glyphs";
    EXPECT_EQ(CoveredPixels(), inside) << "no glyph pixels outside the label's rectangle";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A banner's words, hidden longer than the text cache keeps unused renderings, are kept by
// the frame's budget for them and not rendered again when shown.
TEST_F(CanvasRenderTest, AHiddenLabelShownAgainLaterIsNotRenderedAgain) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Text& label = AddLabel(canvas, "Banner", {0, 760}, {1080, 400}, "你的回合");
    Render();
    engine::TextCache& text = target->frame().text();
    const size_t first = text.renderCount();
    ASSERT_EQ(first, 1u);
    const auto shown = Pixels(*target, width, height);
    label.gameObject().SetActive(false);
    Render();
    // Ages the text cache by 720 frames without drawing; the rendering must outlast them and be
    // used again by the next Render.
    for (int frame = 0; frame < 720; ++frame) text.EndFrame();
    label.gameObject().SetActive(true);
    Render();
    EXPECT_EQ(text.renderCount(), first);
    EXPECT_EQ(Pixels(*target, width, height), shown);
}

TEST_F(CanvasRenderTest, UnchangedTextIsRenderedOnceAndChangesRenderAgain) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Text& label = AddLabel(canvas, "Score", {0, 0}, {1080, 400}, "得分 10");
    Render();
    const size_t first = target->frame().text().renderCount();
    ASSERT_EQ(first, 1u);
    for (int i = 0; i < 5; ++i) Render();
    EXPECT_EQ(target->frame().text().renderCount(), first);
    label.SetText("得分 11");
    Render();
    // One changed character costs one new rendering, and the fade after it costs none.
    EXPECT_EQ(target->frame().text().renderCount(), first + 1);
    label.color.a = 0.5f;  // a fade changes no glyphs
    Render();
    EXPECT_EQ(target->frame().text().renderCount(), first + 1);
}

TEST_F(CanvasRenderTest, FadedTextIsDrawnFainter) {
    GameObject& canvas = AddCanvas("Canvas");
    engine::Text& label = AddLabel(canvas, "Block", {0, 0}, {1080, 1920}, "■■■■", 400);
    label.alignment = engine::TextAnchor::MiddleCenter;
    Render();
    int brightest = 0;
    // Takes the brightest pixel of the middle row, so the test need not know where the glyphs
    // fall; the faded pass must reach half of that.
    for (int x = 0; x < width; ++x) brightest = std::max<int>(brightest, Pixel(x, height / 2).r);
    label.color.a = 0.5f;
    Render();
    int faded = 0;
    for (int x = 0; x < width; ++x) faded = std::max<int>(faded, Pixel(x, height / 2).r);
    EXPECT_GT(brightest, 200);
    EXPECT_NEAR(faded, brightest / 2, 8);
}

TEST_F(CanvasRenderTest, RichTextColoursItsRuns) {
    GameObject& canvas = AddCanvas("Canvas");
    AddLabel(canvas, "Warning", {0, 760}, {1080, 400}, "<color=#ff0000>■■</color><color=#00ff00>■■</color>", 200);
    Render();
    int red = 0, green = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = Pixel(x, y);
            // Each comparison adds 0 or 1. The thresholds skip the paler pixels on glyph edges and
            // count only clear red or green.
            red += c.r > 200 && c.g < 50;
            green += c.g > 200 && c.r < 50;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
}

TEST_F(CanvasRenderTest, LongTextWrapsAtTheRectangleWidth) {
    GameObject& canvas = AddCanvas("Canvas");
    const std::string sentence = "轮到你了，选一杯喝下去吧。别犹豫，对手在看着你。";
    engine::Text& label = AddLabel(canvas, "Line", {0, 0}, {1080, 1920}, sentence, 80);
    // Counts pixel rows that contain any covered pixel, a measure of text height that grows with
    // the number of lines.
    auto rows = [&] {
        int n = 0;
        for (int y = 0; y < height; ++y) n += CoveredPixels(0, y, width, y + 1) > 0;
        return n;
    };
    label.wrap = false;
    Render();
    const int oneLine = rows();
    ASSERT_GT(oneLine, 0) << "the label is drawn";
    // 400 units hold about five full-width characters at size 80, so the 24-character sentence
    // needs about five lines; asking for three times the height leaves room for gaps and uneven
    // breaks.
    engine::RectTransformOf(label)->sizeDelta = glm::vec2(400.f, 1920.f);
    label.wrap = true;
    Render();
    EXPECT_GE(rows(), oneLine * 3) << "a 400-unit column needs several lines";
    EXPECT_EQ(CoveredPixels(100, 0, width, height), 0) << "nothing beyond the column (400 units = 100 px)";
}

}  // namespace
}  // namespace rendertest
