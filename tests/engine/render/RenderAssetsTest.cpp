/*
 * Checks how picture files become sprites through the resource store. Each test puts files under
 * the Icon folder of a temporary root, either as literal text or as a frame rendered by the base
 * fixture, then loads them by a path without extension. Results are judged by size, by single
 * pixels, or by a null sprite and the captured log. The root has to be set on the fixture's world
 * before the first load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RenderTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderAssets.h"

namespace rendertest {
namespace {

Color At(const engine::Sprite& s, int x, int y) {
    // Rows are stored top to bottom without padding, four bytes per pixel: in a 40-wide sprite,
    // (30, 10) starts at byte (10 * 40 + 30) * 4 = 1720. Nothing checks the range, so x and y must
    // lie inside the sprite.
    const uint8_t* p = s.pixels().data() + (static_cast<size_t>(y) * s.width() + x) * 4;
    return Color{p[0], p[1], p[2], p[3]};
}

// Pictures are read from a private assets root, with the render loaders installed.
class RenderAssetsTest : public RenderTest {
protected:
    RenderAssetsTest() {
        // The process id and test name keep tests running in parallel out of each other's
        // directories.
        root =
            std::filesystem::temp_directory_path() / ("last-sip-sprites-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Created up front because an ofstream does not make missing directories.
        std::filesystem::create_directories(root / "Icon");
        engine::RenderAssets::Install();
        engine::ResourceStore::Of(world).SetRoot(root);
    }
    ~RenderAssetsTest() override {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load follows.
        std::ofstream(root / relative, std::ios::binary) << text;
    }

    std::filesystem::path root;
};

TEST_F(RenderAssetsTest, PngRoundTripsThroughAScreenshot) {
    // A frame of known colours, saved the way --screenshot saves it.
    AddMesh("Box", engine::Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    ASSERT_TRUE(Render().SavePng(root / "Icon" / "frame.png"));
    engine::Sprite* s = engine::Resources::Load<engine::Sprite>("Icon/frame");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), width);
    EXPECT_EQ(s->height(), height);
    EXPECT_TRUE(Near(At(*s, width / 2, height / 2), Color{255, 0, 0, 255})) << Describe(At(*s, width / 2, height / 2));
    EXPECT_TRUE(Near(At(*s, 1, 1), kBackground));
    EXPECT_EQ(s->path(), "Icon/frame");
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Icon/frame"), s) << "loaded once for the run";
}

TEST_F(RenderAssetsTest, SvgIsRasterisedAtItsDeclaredSize) {
    Write("Icon/flag.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
          "<rect x='0' y='0' width='20' height='20' fill='#00ff00'/></svg>");
    engine::Sprite* s = engine::Resources::Load<engine::Sprite>("Icon/flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 40);
    EXPECT_EQ(s->height(), 20);
    const Color inside = At(*s, 10, 10), outside = At(*s, 30, 10);
    // Near ignores alpha, hence the separate check.
    EXPECT_TRUE(Near(inside, Color{0, 255, 0, 255}) && inside.a == 255) << Describe(inside);
    EXPECT_EQ(outside.a, 0) << "outside the shape stays transparent";
}

TEST_F(RenderAssetsTest, PngIsPreferredOverSvgOfTheSameName) {
    AddMesh("Box", engine::Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    ASSERT_TRUE(Render().SavePng(root / "Icon" / "both.png"));
    Write("Icon/both.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    engine::Sprite* s = engine::Resources::Load<engine::Sprite>("Icon/both");
    ASSERT_NE(s, nullptr);
    // Width tells the two apart: the frame is 90 wide, the SVG 4.
    EXPECT_EQ(s->width(), width);
}

TEST_F(RenderAssetsTest, UnreadablePicturesAreReportedNotLoaded) {
    Write("Icon/broken.png", "this is not a png");
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Icon/broken"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("broken.png")) << "the log names the file";
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Icon/absent"), nullptr);
}

// A file named .png is decoded as a PNG only: another format SDL_image knows (here a GIMP
// picture the fuzzer made, which decoded to no pixels at all) is refused, not shown.
TEST_F(RenderAssetsTest, APictureIsDecodedAsWhatItsNameSays) {
    std::ifstream in(std::filesystem::path(LASTSIP_SOURCE_DIR) / "fuzz/corpus/ImageFileFuzz/xcf-named-png",
                     std::ios::binary);
    // Stops here if the sample can't be opened, since an empty copy could be refused for the wrong
    // reason.
    ASSERT_TRUE(in);
    Write("Icon/other.png", std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Icon/other"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("other.png")) << "the log names the file";
}

}  // namespace
}  // namespace rendertest
