/*
 * Checks that the notice shows when preferences cannot be written and stays hidden when they can.
 * Each test installs a store on a temporary path before Begin, so the scene starts with it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/SaveNotice.h"
#include "engine/assets/Prefs.h"
#include "engine/core/ObjectQuery.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

// A data folder the game cannot write (a file stands in its place) once lost every game
// without a word on screen.
class SaveNoticeTest : public GameFixture {
protected:
    // The world gets a bare pointer; the fixture keeps ownership.
    void UseStore(const std::filesystem::path& dir) {
        store = std::make_unique<engine::PrefsStore>(dir);
        world.SetPrefs(store.get());
    }
    content::SaveNotice* Notice() { return engine::FindObjectOfType<content::SaveNotice>(); }

    TempDir temp;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(SaveNoticeTest, TellsThePlayerAtStartAndWhenASaveFails) {
    // A plain file at the store's path means no folder can be made there.
    std::ofstream(temp.path() / "in-the-way") << "x";
    UseStore(temp.path() / "in-the-way");
    Begin("Main");
    content::SaveNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->shown()) << "at start";
    // One second past the showing time, so the notice must have gone before the failed save brings
    // it back.
    RunUnscaled(content::SaveNotice::kShowSeconds + 1);
    EXPECT_FALSE(notice->shown()) << "it goes after a while";
    engine::Prefs::SetInt("Level", 2);
    EXPECT_FALSE(engine::Prefs::Save());
    RunUnscaled(0.1);
    EXPECT_TRUE(notice->shown()) << "and comes back with a failed save";
}

TEST_F(SaveNoticeTest, StaysAwayWhileSavesGoThrough) {
    UseStore(temp.path() / "data");
    Begin("Main");
    ASSERT_NE(Notice(), nullptr);
    engine::Prefs::SetInt("Level", 2);
    EXPECT_TRUE(engine::Prefs::Save());
    RunUnscaled(1);
    EXPECT_FALSE(Notice()->shown());
}

}  // namespace
