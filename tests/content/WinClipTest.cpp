/*
 * Checks which win clip the duel picks for a screen size, and that it is loaded only once its
 * object is made active. Each case sets the screen size, and if need be the asset root, before
 * Begin, then activates the HUD's video object and compares the player's clip with the picture the
 * image shows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "support/GameFixture.h"

namespace {

struct WinClipCase {
    int width, height;
    bool largeShipped;
    const char* clip;  // the file's stem
    int clipWidth;
};

void PrintTo(const WinClipCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.largeShipped ? "" : " without the large clip");
}

class WinClipTest : public GameFixture, public ::testing::WithParamInterface<WinClipCase> {
protected:
    // The screen size is static and outlives the test, so it is set back for those that follow.
    void TearDown() override { engine::Canvas::SetScreenSize(540, 960); }
};

// The duel shows the clip drawn nearest the size it is shown at, and the small one where
// the large one is not shipped (the browser's download); it is loaded only when shown.
TEST_P(WinClipTest, TheDuelTakesTheClipNearestTheScreensSize) {
    const WinClipCase& c = GetParam();
    std::filesystem::path assets = LASTSIP_ASSETS_DIR;
    if (!c.largeShipped) {
        // A copy of the shipped clips without the large one.
        std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "win-clip-assets";
        // A folder left by an earlier run would make the copy fail on files that already exist.
        std::filesystem::remove_all(copy);
        std::filesystem::copy(assets, copy, std::filesystem::copy_options::recursive);
        std::filesystem::remove(copy / "Video/Win1080.ogv");
        engine::ResourceStore::Of(world).SetRoot(copy);
    }
    engine::Canvas::SetScreenSize(c.width, c.height);
    Begin("Game");
    ASSERT_NE(LevelMgr::instance(), nullptr);
    GameUI* hud = LevelMgr::instance()->_GameUI.Get();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* video = hud->_WinVideo.Get();
    ASSERT_NE(video, nullptr);
    auto* player = video->GetComponent<engine::VideoPlayer>();
    EXPECT_EQ(player->clip.Get(), nullptr) << "nothing is loaded before the clip is shown";
    // Activating the object is what loads the clip.
    video->SetActive(true);
    const engine::VideoClip* clip = player->clip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file().stem(), c.clip);
    EXPECT_EQ(clip->width(), c.clipWidth);
    // 84 frames in 3.5 s is 24 a second.
    EXPECT_EQ(clip->frameCount(), 84) << "both clips are the same 3.5 s";
    const engine::Sprite* shown = video->GetComponent<engine::Image>()->sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, player->picture()) << "the image shows the clip's own picture";
    EXPECT_EQ(shown->width(), c.clipWidth);
}

// 720 is nearer to 540 than to 1080, so it keeps the small clip. The 1920x1080 case takes it too,
// which shows that screen width alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Screens, WinClipTest,
    ::testing::Values(WinClipCase{540, 960, true, "Win", 540}, WinClipCase{720, 1280, true, "Win", 540},
                      WinClipCase{1080, 1920, true, "Win1080", 1080}, WinClipCase{1440, 2560, true, "Win1080", 1080},
                      WinClipCase{1920, 1080, true, "Win", 540}, WinClipCase{1080, 1920, false, "Win", 540}));

}  // namespace
