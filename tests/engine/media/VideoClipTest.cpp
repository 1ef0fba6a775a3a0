/*
 * Checks what is read from a Theora file's headers, the frames and pixels the decoder gives, and
 * the refusal of files that are no usable video. Clips load through Resources, while the decoder
 * tests open a file by path and need no world. A decoder is used in a fixed order: Open, then
 * info, then NextFrame before each ConvertToRgba. The packaged win clip supplies the real figures,
 * and a small striped clip from the test data shows whether the picture is cut from the right
 * place in the coded frame.
 */
#include <fstream>
#include <iterator>

#include "MediaTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/media/TheoraDecoder.h"
#include "engine/media/VideoClip.h"

namespace mediatest {
namespace {

using engine::Resources;
using engine::TheoraDecoder;
using engine::VideoClip;

class PackagedVideo : public MediaWorldTest {
protected:
    // Replaces the temp dir that the base constructor set as the root, so "Video/Win" finds the
    // packaged file.
    PackagedVideo() { engine::ResourceStore::Of(world).SetRoot(RepoAssets()); }
};

TEST_F(PackagedVideo, TheWinClipIsAPortraitThreeAndAHalfSecondsAt24Fps) {
    VideoClip* clip = Resources::Load<VideoClip>("Video/Win");
    ASSERT_NE(clip, nullptr) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(clip->width(), 540);
    EXPECT_EQ(clip->height(), 960);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 24.0);
    EXPECT_EQ(clip->frameCount(), 84);
    // 84 frames at 24 a second.
    EXPECT_DOUBLE_EQ(clip->length(), 3.5);
}

TEST_F(PackagedVideo, TheWinClipIsCodedPaddedAndCroppedToItsPicture) {
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(RepoAssets() / "Video/Win.ogv", error)) << error;
    const TheoraDecoder::Info& info = decoder.info();
    EXPECT_EQ(info.frameWidth % 16, 0);
    EXPECT_EQ(info.frameHeight % 16, 0);
    // Theora codes whole 16-pixel blocks: 33 of them cover 528 pixels and 34 cover 544, so a
    // 540-pixel picture needs a coded width of at least 544.
    EXPECT_GT(info.frameWidth, info.width) << "540 is not a multiple of 16: the frame is padded";
    EXPECT_EQ(info.chromaShiftX, 1);
    EXPECT_EQ(info.chromaShiftY, 1) << "the clip is 4:2:0";
}

TEST(TheoraDecoder, DecodesEveryFrameInOrderThenReportsTheEnd) {
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(TestData() / "CroppedStripes.ogv", error)) << error;
    // Open alone does not count as a frame: the index is -1 until the first NextFrame makes it 0.
    EXPECT_EQ(decoder.frameIndex(), -1);
    for (int64_t i = 0; i < 12; ++i) {
        ASSERT_TRUE(decoder.NextFrame()) << "frame " << i;
        EXPECT_EQ(decoder.frameIndex(), i);
    }
    // The clip holds twelve frames, 0 to 11, so the thirteenth request is the one that fails.
    EXPECT_FALSE(decoder.NextFrame());
}

struct PixelCase {
    // A position in the cropped output picture, not in the coded frame.
    int x, y;
    const char* colour;
    int r, g, b;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.colour << " at " << c.x << "," << c.y; }

class CroppedPicture : public ::testing::TestWithParam<PixelCase> {};

// The test clip's picture sits at (8, 8) in its coded frame (see tools/assets/gen_test_clip.py):
// output (x, y) is coded (x + 8, y + 8), so stripes of ten coded pixels start at output
// x = 2, 12, 22 and the black band at output y = 8. A decoder that ignored the offsets
// would see red where green is, green for blue, blue for white, and no black band.
TEST_P(CroppedPicture, HonoursThePictureOffsets) {
    const PixelCase& c = GetParam();
    SCOPED_TRACE(c.colour);
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(TestData() / "CroppedStripes.ogv", error)) << error;
    const TheoraDecoder::Info& info = decoder.info();
    // The expected colours hold only for this size and offset, so a regenerated clip with another
    // layout stops here instead of failing on colours.
    ASSERT_EQ(info.width, 40);
    ASSERT_EQ(info.height, 24);
    ASSERT_EQ(info.pictureX, 8);
    ASSERT_EQ(info.pictureY, 8);
    ASSERT_TRUE(decoder.NextFrame());
    // ConvertToRgba gets a bare pointer and no size, so the buffer must be made from the same
    // info: 40 x 24 x 4 = 3840 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(info.width) * info.height * 4);
    decoder.ConvertToRgba(rgba.data());
    // Rows run from the top with four bytes a pixel: (7, 3) starts at byte (3 * 40 + 7) * 4 = 508.
    const uint8_t* p = &rgba[(static_cast<size_t>(c.y) * info.width + c.x) * 4];
    // Lossy coding and 4:2:0 chroma blur the colours a little.
    EXPECT_NEAR(p[0], c.r, 40) << "red at (" << c.x << ", " << c.y << ")";
    EXPECT_NEAR(p[1], c.g, 40) << "green at (" << c.x << ", " << c.y << ")";
    EXPECT_NEAR(p[2], c.b, 40) << "blue at (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(p[3], 255);
}

// The points lie well inside their areas, away from the blurred edges. Output x = 7 is coded x =
// 15, in the second stripe, which is green; without the offset it would fall in the first. Row 12
// is four rows into the black band.
INSTANTIATE_TEST_SUITE_P(TheoraDecoder, CroppedPicture,
                         ::testing::Values(PixelCase{7, 3, "green stripe", 30, 200, 30},
                                           PixelCase{17, 3, "blue stripe", 30, 30, 230},
                                           PixelCase{27, 3, "white stripe", 240, 240, 240},
                                           PixelCase{7, 12, "black band under green", 0, 0, 0},
                                           PixelCase{27, 12, "black band under white", 0, 0, 0}),
                         [](const auto& info) {
                             std::string n = info.param.colour;
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "green stripe" becomes "green_stripe".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

struct BadVideoCase {
    const char* name;
    // A function rather than a string, so that the asset files are read when the test runs and not
    // when the cases are registered.
    std::string (*bytes)();
};
void PrintTo(const BadVideoCase& c, std::ostream* os) { *os << c.name; }

std::string WinClipHead() {
    std::ifstream in(RepoAssets() / "Video/Win.ogv", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.substr(0, 200);  // the first page and part of the headers
}
// A sound in a genuine Ogg container: the container alone must not be enough for a file to pass as
// video.
std::string SoundNotVideo() {
    std::ifstream in(RepoAssets() / "Music/Bomb.ogg", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
std::string Nothing() { return ""; }
std::string Text() { return "this is not a video"; }

class BadVideoFiles : public MediaWorldTest, public ::testing::WithParamInterface<BadVideoCase> {};

TEST_P(BadVideoFiles, AreRefusedWithAReason) {
    WriteBytes(assets.path() / "Video/Bad.ogv", GetParam().bytes());
    std::string error;
    // The direct read shows the reason in `error`; the load through Resources must turn the same
    // failure into null and a log line naming the file.
    EXPECT_EQ(VideoClip::ReadFile(assets.path() / "Video/Bad.ogv", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Resources::Load<VideoClip>("Video/Bad"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Video/Bad.ogv"));
}

INSTANTIATE_TEST_SUITE_P(VideoClip, BadVideoFiles,
                         ::testing::Values(BadVideoCase{"Empty", Nothing}, BadVideoCase{"Text", Text},
                                           BadVideoCase{"OggVorbisHasNoPicture", SoundNotVideo},
                                           BadVideoCase{"HeadersCutShort", WinClipHead}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mediatest
