/*
 * Drives a duel game from the menu to its end with synthetic SDL events, so that only the input
 * mapper, the focus handling and the UI stand between a press and the game. The test body advances
 * the world a quarter of a second at a time, then lets Act look at what is on screen and answer
 * it. Act also keeps the tallies and the won and lost flags that the expectations read after the
 * loop.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Random.h"
#include "engine/platform/InputMapper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"
#include "support/GameFixture.h"

namespace {

enum class Pad { Keyboard, Controller };

// A player with no pointer: whole games through the input mapper, by keys or by a
// controller's buttons, from the menu to the end of the game and back to the menu.
class KeyOnlyDuel : public GameFixture, public ::testing::WithParamInterface<Pad> {
protected:
    // Only the key-down is sent, never a release; the zeroed event carries no modifiers and no
    // repeat.
    void Key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        mapper.Handle(e);
        ++presses;
    }
    void Button(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        mapper.Handle(e);
        ++presses;
    }
    // The parity of presses picks the key, so both confirm keys get used: at 0 it sends Space, the
    // count becomes 1, and the next confirm sends Return. Other keys shift the parity too.
    void Confirm() {
        GetParam() == Pad::Keyboard ? Key(presses % 2 ? SDLK_RETURN : SDLK_SPACE) : Button(SDL_CONTROLLER_BUTTON_A);
    }
    static bool Shows(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // Empty when nothing has a visible focus, so callers can compare names without a null check.
    static std::string Focused() {
        engine::GameObject* f = engine::EventSystem::Current().VisibleFocus();
        return f ? f->name() : "";
    }

    // One look at the screen and at most one press, as a player would.
    void Act(GameUI* hud) {
        // These flags latch: the test still needs the result once the end screen has given way to
        // the menu.
        if (Shows("GameWinUI(Clone)")) won = true;
        if (Shows("GameOverUI(Clone)")) lost = true;
        const bool panel = hud && hud->_LoupeUI && hud->_LoupeUI->activeInHierarchy();
        if (panel) {
            // Counted per look, not per opening: a panel still up at the next look with its focus
            // off Drink would leave startedOnDrink short of panels.
            ++panels;
            if (Focused() == "Drink") ++startedOnDrink;
            if (auto* ring = engine::FindObjectOfType<engine::FocusRing>();
                ring && ring->shown() && ring->GetComponent<engine::Canvas>()->isActiveAndEnabled())
                ++ringShown;
            if (!looked) {
                // Once: over to the magnifier, and through it.
                looked = true;
                GetParam() == Pad::Keyboard ? Key(SDLK_RIGHT) : Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                // Read before the world steps again, so the focus has to move while the mapper
                // handles the press.
                lookedFocus = Focused();
            }
            Confirm();
            return;
        }
        std::vector<engine::GameObject*> cups;
        if (hud)
            for (auto& b : hud->_BoomBtnList)
                if (engine::EventSystem::Current().CanFocus(b.Get())) cups.push_back(b.Get());
        // While a help screen is up, cups are left alone and control falls through to the plain
        // confirm at the end.
        if (!cups.empty() && !Shows("HelpChooseCup") && !Shows("HelpMagnifier") && !Shows("HelpBandage")) {
            ++turns;
            // This player knows the rack: a water cup if there is one (so the game goes
            // through every level), counted from the left as on screen.
            std::sort(cups.begin(), cups.end(), [](engine::GameObject* a, engine::GameObject* b) {
                return engine::RectTransformOf(a->transform())->ScreenCenter().x <
                       engine::RectTransformOf(b->transform())->ScreenCenter().x;
            });
            // After sorting, an index into cups is no longer a slot, so the slot is found again
            // through the button list. A button not in the list counts as poisoned and is passed
            // over.
            auto poisoned = [&](engine::GameObject* cup) {
                for (size_t slot = 0; slot < hud->_BoomBtnList.size(); ++slot)
                    if (hud->_BoomBtnList[slot].Get() == cup)
                        return LevelMgr::instance()->GetIsBoom(static_cast<int>(slot));
                return true;
            };
            // The last cup is taken unchecked: with three cups and the first two poisoned, place
            // stops at 2; with a single cup it stays 0.
            size_t place = 0;
            while (place + 1 < cups.size() && poisoned(cups[place])) ++place;
            if (GetParam() == Pad::Keyboard) {
                // SDL's digit keycodes are consecutive, so place 2 gives SDLK_3. The digit alone
                // makes the choice here, while the controller has to focus the cup and then
                // confirm.
                Key(static_cast<SDL_Keycode>(SDLK_1 + static_cast<int>(place)));
                return;
            }
            // The shoulder button walks the controls until that cup has the focus.
            for (int i = 0; i < 20 && engine::EventSystem::Current().VisibleFocus() != cups[place]; ++i)
                Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            Confirm();
            return;
        }
        // With a duel running and none of these screens up, nothing is pressed and the look simply
        // passes.
        if (!hud || Shows("LevelUpUI(Clone)") || Shows("GameWinUI(Clone)") || Shows("StartBtn") ||
            Shows("AdStandInUI(Clone)") || Shows("HelpChooseCup") || Shows("HelpMagnifier") || Shows("HelpBandage"))
            Confirm();
    }

    engine::InputMapper mapper;
    int presses = 0, turns = 0, panels = 0, startedOnDrink = 0, ringShown = 0;
    bool won = false, lost = false, looked = false;
    std::string lookedFocus;
};

TEST_P(KeyOnlyDuel, AWholeGameIsPlayedWithoutAPointer) {
    engine::Random::InitState(11);
    TimedLog log;
    // What a screen reader would have said.
    std::vector<std::string> said;
    engine::Application::SetAnnounceBackend([&said](const std::string& text) { said.push_back(text); });
    ASSERT_NE(BootToMenu(host), nullptr);
    int injected = 0;
    bool backAtMenu = false;
    // At most 7200 looks of 15 frames, which is 1800 seconds of game time.
    for (int step = 0; step < 4 * 60 * 30 && !backAtMenu; ++step) {
        for (int f = 0; f < 15; ++f) world.Step(1.0 / 60);
        // The menu is also up at the start, so it counts only after a win or loss was seen.
        // Testing this before Act keeps a further confirm from reaching the menu.
        backAtMenu = (won || lost) && UiManager::instance()->GetUiByName("MainUI");
        if (!backAtMenu) Act(engine::FindObjectOfType<GameUI>());
        if (engine::EventSystem::Current().GetPointerData(engine::PointerEventData::kMouseLeft)) ++injected;
    }
    // The size is compared first because it is unsigned: 25 lines start at 0, 100 lines at 60.
    if (!backAtMenu)
        for (size_t i = log.lines().size() > 40 ? log.lines().size() - 40 : 0; i < log.lines().size(); ++i)
            std::printf("%9.3f %s\n", log.lines()[i].first, log.lines()[i].second.c_str());
    EXPECT_TRUE(won || lost) << "the game never ended; " << turns << " turns, " << presses << " presses";
    std::string open;
    for (auto& p : UiManager::instance()->UiObj)
        if (p) open += p->name() + " ";
    EXPECT_TRUE(backAtMenu) << "the end of the game did not lead back to the menu; open: " << open << "turns " << turns
                            << " won " << won << " lost " << lost << " focus '" << Focused() << "' ad "
                            << Shows("AdStandInUI(Clone)") << Shows("SkipAdvert") << Shows("LevelUpUI(Clone)")
                            << " scene " << world.scenes().activeScene()->name();
    EXPECT_EQ(injected, 0) << "something used the mouse";
    // The backend holds a reference to said, a local of this test, so it is detached before the
    // body returns; the vector itself stays readable for the counts below.
    engine::Application::SetAnnounceBackend(nullptr);
    EXPECT_TRUE(won) << "knowing every cup, the player should have won";
    // Counts announcements containing the words, however often they occur within one.
    auto saidCount = [&](const std::string& words) {
        return std::count_if(said.begin(), said.end(),
                             [&](const std::string& s) { return s.find(words) != std::string::npos; });
    };
    EXPECT_EQ(saidCount("本关胜利！ 对手倒下了， 但下一关更难。"), 2) << "each level won is announced";
    EXPECT_EQ(saidCount("你赢了！"), 1) << "the won game is announced";
    // Checked against the log, not a fixed number, since how many safe drinks there are depends on
    // how the game went.
    EXPECT_EQ(saidCount("安全 "), log.Count("<color=green>水杯没毒</color>")) << "every safe drink is announced";
    EXPECT_GE(turns, 3);
    // This equality and the next would also hold at zero panels; lookedFocus, set only in the
    // panel branch, rules that case out.
    EXPECT_EQ(ringShown, panels) << "the focus ring did not show around the focused control";
    EXPECT_EQ(startedOnDrink, panels) << "the action panel's focus did not start on Drink every time";
    EXPECT_EQ(lookedFocus, "UseLoupe") << "a move right from Drink lands on the magnifier";
}

INSTANTIATE_TEST_SUITE_P(Pads, KeyOnlyDuel, ::testing::Values(Pad::Keyboard, Pad::Controller), [](const auto& info) {
    return std::string(info.param == Pad::Keyboard ? "Keys" : "Controller");
});

}  // namespace
