/*
 * Turns the duel's events into banners, toasts, a sound and a screen flash. Judged shows the
 * result and notes whether the rack is finished, TurnPasses then queues the rival's turn, Update
 * announces it once the result banner is gone, and TurnStarts stays silent if that has happened.
 * Three flags carry this between calls, so Judged has to come before TurnPasses. Each banner and
 * the flash may be missing, and the rest still works.
 */
#include "game/duel/DuelMoments.h"

#include <algorithm>
#include <string>

#include "game/duel/DuelPace.h"
#include "game/duel/HudBanner.h"
#include "game/duel/ScreenFlash.h"
#include "game/frame/GameSounds.h"
#include "game/frame/UiManager.h"

namespace {

constexpr glm::vec4 kSafe{0.10f, 0.42f, 0.46f, 0.94f};
constexpr glm::vec4 kPlayerPoisoned{0.62f, 0.09f, 0.11f, 0.95f};
constexpr glm::vec4 kRivalPoisoned{0.24f, 0.42f, 0.10f, 0.95f};
constexpr glm::vec4 kYourTurn{0.78f, 0.55f, 0.14f, 0.94f};
constexpr glm::vec4 kRivalTurn{0.28f, 0.24f, 0.36f, 0.94f};
constexpr glm::vec4 kToast{0.12f, 0.11f, 0.10f, 0.94f};
constexpr glm::vec4 kPoisonWash{0.85f, 0.05f, 0.05f, 0.6f};

}  // namespace

void DuelMoments::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_TurnBanner);
    r.Visit(_ResultBanner);
    r.Visit(_Toast);
    r.Visit(_Flash);
}

bool DuelMoments::ResultShowing() const { return _ResultBanner && _ResultBanner->showing(); }

void DuelMoments::DrinkStarts(float carrySeconds) {
    // With a carry of 2 s the banner has 1.2 s left at most.
    if (_TurnBanner) _TurnBanner->EndWithin(carrySeconds * kGoneByShare);
}

float DuelMoments::TurnBannerUnseenFor() const {
    const HudBanner* banner = _TurnBanner.Get();
    if (!banner || !banner->showing()) return 0.f;
    // If the paced time comes to 0.5 s and the banner has been up 0.2 s, 0.3 s remain; a banner
    // seen for longer gives 0, not a negative wait.
    return std::max(0.f, DuelPace::Seconds(kSeenBeforeReach) - banner->elapsedSeconds());
}

void DuelMoments::TurnPasses(bool toPlayer) {
    // After a rack's last cup the next rack is presented first; its opening turn is
    // announced when it starts, over a table standing still.
    rivalTurnPending_ = !toPlayer && !rackOver_;
    rivalTurnShown_ = false;
}

void DuelMoments::Update() {
    // The announcement is held back while the result can still be read. Both flags change even
    // without a turn banner, so TurnStarts follows the same path either way.
    if (rivalTurnPending_ && !ResultShowing()) {
        rivalTurnPending_ = false;
        rivalTurnShown_ = true;
        if (_TurnBanner)
            _TurnBanner->Show("对手的回合", "Rival's turn", "他在挑杯子……", "He is picking a cup...", kRivalTurn,
                              kTurnSeconds);
    }
    static const std::string kAdScreen = "AdStandInUI";
    // Restarted each frame while that screen is up, so the toast's time counts from when the
    // screen closes.
    if (HudBanner* toast = _Toast.Get(); toast && toast->showing() && UiManager::instance()->GetUiByName(kAdScreen))
        toast->Restart();
}

void DuelMoments::TurnStarts(bool player) {
    // Announced already when the turn passed to him.
    const bool announced = !player && rivalTurnShown_;
    rivalTurnPending_ = false;
    rivalTurnShown_ = false;
    if (announced) return;
    // A result still up gives way: the turn is what matters now.
    if (_ResultBanner) _ResultBanner->Hide();
    // Heard as well as read: the player may be looking away while the rival drinks.
    if (player) GameSounds::YourTurn();
    if (!_TurnBanner) return;
    if (player)
        _TurnBanner->Show("你的回合", "Your turn", "选一杯", "Pick a cup", kYourTurn, kTurnSeconds);
    else
        _TurnBanner->Show("对手的回合", "Rival's turn", "他在挑杯子……", "He is picking a cup...", kRivalTurn,
                          kTurnSeconds);
}

// Clears the queued turn as well as the banners, or Update would announce it as soon as the result
// was hidden. A toast is left to run out.
void DuelMoments::LevelEnds() {
    rivalTurnPending_ = false;
    rivalTurnShown_ = false;
    if (_TurnBanner) _TurnBanner->Hide();
    if (_ResultBanner) _ResultBanner->Hide();
}

void DuelMoments::Judged(bool player, bool poison, bool lastOfRack) {
    if (_TurnBanner) _TurnBanner->Hide();
    // A turn still queued from before this drink is out of date now; TurnPasses queues a new one
    // if the rival is next.
    rivalTurnPending_ = false;
    rivalTurnShown_ = false;
    rackOver_ = lastOfRack;
    // The next rack waits for this banner, so the last result stays 1.2 s instead of 2.2 s.
    const float seconds = lastOfRack ? kLastResultSeconds : kResultSeconds;
    if (_ResultBanner) {
        if (!poison)
            _ResultBanner->Show("安全", "Safe!", player ? "你这杯是清水" : "对手这杯是清水",
                                player ? "Your cup was water" : "Your rival's cup was water", kSafe, seconds);
        else if (player)
            _ResultBanner->Show("中毒了!", "Poisoned!", "你这杯有毒", "Your cup was poison", kPlayerPoisoned, seconds);
        else
            _ResultBanner->Show("中毒了!", "Poisoned!", "对手喝下了毒药", "Your rival drank poison", kRivalPoisoned,
                                seconds);
    }
    // The rival's poison gets its banner but no flash.
    if (poison && player && _Flash) _Flash->Flash(kPoisonWash);
}

void DuelMoments::AdGranted(bool loupe) {
    if (!_Toast) return;
    if (loupe)
        _Toast->Show("看广告送你 1 个放大镜", "+1 magnifier, granted for an advertisement", "", "", kToast,
                     kToastSeconds);
    else
        _Toast->Show("看广告送你 1 个绷带", "+1 bandage, granted for an advertisement", "", "", kToast, kToastSeconds);
}

void DuelMoments::NoPass(bool noneLeft, bool noBandage) {
    if (!_Toast) return;
    // The first reason that holds is the one shown: with no pass left and no bandage either, the
    // player reads about the pass. With neither flag set, the timing is to blame.
    if (noneLeft)
        _Toast->Show("这局已经让过对手先喝了", "You have made him drink first once this game", "", "", kToast,
                     kToastSeconds);
    else if (noBandage)
        _Toast->Show("让对手先喝要用掉你的绷带", "Making him drink first costs your bandage", "", "", kToast,
                     kToastSeconds);
    else
        _Toast->Show("只能在这一轮开喝、开看之前", "Only before this rack's first drink or look", "", "", kToast,
                     kToastSeconds);
}

void DuelMoments::NoAdLeft(bool loupe) {
    if (!_Toast) return;
    if (loupe)
        _Toast->Show("本关的放大镜广告已用完", "No more magnifiers for an advert this level", "", "", kToast,
                     kToastSeconds);
    else
        _Toast->Show("公平对决里绷带只有开局那一个", "In a fair duel the bandage you start with is the only one", "",
                     "", kToast, kToastSeconds);
}
