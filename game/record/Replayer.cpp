#include "game/record/Replayer.h"

#include <functional>
#include <optional>

#include "engine/assets/Prefs.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/PathText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelPace.h"
#include "game/duel/DuelRules.h"
#include "game/duel/HudBanner.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/ScenesMgr.h"
#include "game/frame/UiManager.h"
#include "game/record/Recorder.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/ScreenFlow.h"

namespace {

struct ReplayState {
    std::optional<DuelRecord> record;
    // A watch from the menu: what it puts back at the end.
    bool watching = false;
    engine::PrefsStore scratch;
    engine::PrefsStore* playerPrefs = nullptr;
    DuelRules rules;
    bool quick = false;
    int players = 1;
    std::function<void(const LevelMgr&, bool)> gameEnd;
    size_t rackDraw = 0;
    size_t rivalDraw = 0;
    bool failed = false;
    bool ended = false;
    std::string result;
};

ReplayState& A() {
    static ReplayState a;
    return a;
}

// Half a frame: a recorded time and the replay's clock may differ in their last digits.
constexpr double kSlack = 0.5 / 60.0;
// The note that a watched record stops before the game's end.
constexpr glm::vec4 kStopColour{0.12f, 0.11f, 0.10f, 0.94f};
// A control that does not show within this many seconds will not show, nor will a game
// end by itself that has not ended this long after the last input. Unscaled seconds: a
// screen that stops the game clock (the level won) must not hold the replay for ever.
constexpr double kGiveUpSeconds = 120.0;

engine::Button* Pressable(engine::GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return nullptr;
    engine::Button* b = obj->GetComponent<engine::Button>();
    return b && b->IsActive() && b->IsInteractable() ? b : nullptr;
}

void Press(engine::Button& b) {
    // The button's own click handler, as a tap on it delivers it; a banner passing over
    // the control cannot take the tap away.
    engine::PointerEventData tap;
    tap.pointerId = engine::PointerEventData::kMouseLeft;
    b.OnPointerClick(tap);
}

}  // namespace

void Replayer::Arm(DuelRecord record) {
    ReplayState& a = A();
    a.record = std::move(record);
    a.rackDraw = a.rivalDraw = 0;
    a.failed = a.ended = false;
    a.result.clear();
}

bool Replayer::Armed() { return A().record.has_value(); }
bool Replayer::Failed() { return A().failed; }

void Replayer::ApplyArmed() {
    if (!A().record) return;
    const DuelRecord& r = *A().record;
    auto rules = DuelRules::FromName(r.rules);
    if (rules && !r.rival.empty())
        if (auto withRival = rules->WithRival(r.rival)) rules = withRival;
    DuelRules::SetCurrent(rules ? *rules : DuelRules::Classic());
    DuelPace::SetQuick(r.quickTurns);
    LevelMgr::playersNext = r.players;
    // Into the replay's own store: the player's are left as they are.
    for (const auto& [key, value] : r.settings) engine::Prefs::SetInt(key, value);
    if (!r.daily.empty())
        DuelDice::UseDaily(r.daily);
    else if (!r.gameSeed.empty())
        DuelDice::UseGameSeed(r.gameSeed);
    else
        DuelDice::UseEngine();
    Recorder::SetReplaying(true);
    std::vector<std::string> secrets;
    for (const DuelRecord::Rack& rack : r.racks) secrets.push_back(rack.secret);
    Recorder::SetReplaySecrets(std::move(secrets));
    DuelDice::replay = [](DuelDice::Stream stream, int lo, int hi) {
        ReplayState& a = A();
        const bool racks = stream == DuelDice::Stream::Racks;
        const std::vector<int>& draws = racks ? a.record->rackDice : a.record->rivalDice;
        size_t& i = racks ? a.rackDraw : a.rivalDraw;
        if (i < draws.size() && draws[i] >= lo && (draws[i] < hi || hi <= lo)) return draws[i++];
        if (!a.failed)
            engine::Log::Errorf("[replay] the game asked the {} dice for a draw the record does not hold (draw {})",
                                racks ? "racks'" : "rival's", i + 1);
        a.failed = true;
        return lo;
    };
    auto before = LevelMgr::onGameEnd;
    A().gameEnd = before;
    LevelMgr::onGameEnd = [before](const LevelMgr& level, bool won) {
        if (before) before(level, won);
        A().ended = true;
        A().result = Recorder::ResultText(level, won);
    };
}

Replayer& Replayer::Spawn() {
    engine::GameObject& obj = engine::GameObject::Create("Replayer");
    engine::DontDestroyOnLoad(obj);
    return obj.AddComponent<Replayer>();
}

bool Replayer::Watching() { return A().watching; }

bool Replayer::Watch(const std::filesystem::path& file) {
    std::string why;
    auto record = DuelRecord::Load(engine::PathUtf8(file), why);
    if (!record) {
        engine::Log::Warningf("[replay] {} is not a record: {}", engine::PathUtf8(file), why);
        return false;
    }
    if (const DuelRecord::Check source = record->CheckSource(); !source.ok) {
        engine::Log::Warningf("[replay] {} is not the game it claims: {}", engine::PathUtf8(file), source.line);
        return false;
    }
    ReplayState& a = A();
    a.rules = DuelRules::Current();
    a.quick = DuelPace::Quick();
    a.players = LevelMgr::playersNext;
    engine::World& world = engine::World::Current();
    a.playerPrefs = world.prefs();
    a.scratch.DeleteAll();
    // The language the game speaks now (the system's when none was chosen).
    a.scratch.SetInt("Language", LanguageManager::mLanguage == Language::English ? 1 : 0);
    world.SetPrefs(&a.scratch);
    a.watching = true;
    Arm(std::move(*record));
    ApplyArmed();
    Spawn();
    UiManager::instance()->CloseAllUi();
    ScenesMgr::GetInstance().LoadScene("Game");
    return true;
}

void Replayer::End() {
    ReplayState& a = A();
    done_ = true;
    if (!a.watching) {
        engine::Application::Quit();
        return;
    }
    // Back to the player's own game: rules, pace, store, dice and hooks as they were.
    DuelDice::replay = nullptr;
    DuelDice::UseEngine();
    DuelRules::SetCurrent(a.rules);
    DuelPace::SetQuick(a.quick);
    LevelMgr::playersNext = a.players;
    Recorder::SetReplaying(false);
    LevelMgr::onGameEnd = a.gameEnd;
    engine::World::Current().SetPrefs(a.playerPrefs);
    a.watching = false;
    std::optional<DuelRecord> watched = std::move(a.record);
    a.record.reset();
    ScreenFlow::ToMain();
    if (watched && !a.failed && onWatchEnded) onWatchEnded(*watched);
    engine::Destroy(&gameObject());
}

void Replayer::Fail(const std::string& why) {
    engine::Log::Errorf("[replay] {}", why);
    A().failed = true;
    End();
}

void Replayer::Finish(const std::string& result) {
    done_ = true;
    const DuelRecord& want = *A().record;
    engine::Log::Infof("[replay] game over: {}", result);
    if (result != want.result) {
        Fail("the record ended \"" + want.result + "\"");
        return;
    }
    // Every recorded input was played: none is left over after the end.
    if (next_ < want.inputs.size()) {
        Fail("input " + std::to_string(next_ + 1) + " (" + want.inputs[next_].control +
             ") was never pressed: the game ended first");
        return;
    }
    // No more racks than the record's either.
    if (const size_t rolled = Recorder::Current().racks.size(); rolled != want.racks.size()) {
        Fail("the game rolled " + std::to_string(rolled) + " racks, the record holds " +
             std::to_string(want.racks.size()));
        return;
    }
    if (!SameRacks(want.racks.size())) return;
    // A watched game's end stays on screen a moment.
    if (A().watching) {
        done_ = false;
        backIn_ = 3.f;
        return;
    }
    End();
}

bool Replayer::SameRacks(size_t count) {
    // The same racks in the same order, under the same commitments.
    const DuelRecord& want = *A().record;
    const DuelRecord& got = Recorder::Current();
    for (size_t i = 0; i < count; ++i)
        if (i >= got.racks.size() || got.racks[i].contents != want.racks[i].contents ||
            got.racks[i].commitment != want.racks[i].commitment) {
            Fail("rack " + std::to_string(i + 1) + " came out otherwise than recorded");
            return false;
        }
    return true;
}

void Replayer::Stop() {
    done_ = true;
    const DuelRecord& want = *A().record;
    const DuelRecord& got = Recorder::Current();
    // The racks judged before the leaving; the one in play then was rolled here too.
    size_t judged = want.racks.size();
    if (judged > 0 && want.racks.back().contents.empty()) --judged;
    if (got.racks.size() != want.racks.size())
        return Fail("the record stops after " + std::to_string(want.racks.size()) + " racks, the replay had " +
                    std::to_string(got.racks.size()));
    if (!SameRacks(judged)) return;
    engine::Log::Infof("[replay] the record stops here: the game was left {}, {} judged racks as recorded", want.result,
                       judged);
    if (A().watching) {
        if (const LevelMgr* level = engine::FindObjectOfType<LevelMgr>())
            if (DuelMoments* moments = level->_Moments.Get(); moments && moments->_Toast)
                moments->_Toast->Show("这局在这里中途离开了", "Here the game was left unfinished", "", "", kStopColour,
                                      3.f);
        done_ = false;
        backIn_ = 3.f;
        return;
    }
    End();
}

void Replayer::Update() {
    ReplayState& a = A();
    if (backIn_ > 0.f) {
        backIn_ -= engine::Time::unscaledDeltaTime();
        if (backIn_ <= 0.f) End();
        return;
    }
    if (done_ || !a.record) return;
    if (a.ended) return Finish(a.result);
    if (a.failed) return Fail("stopped: the game went otherwise than the record");
    if (!started_) {
        // The duel's own start control begins the game, as a player's tap would (not the
        // menu's, whose name is the same, while a watch waits for the duel to load).
        if (!engine::FindObjectOfType<LevelMgr>()) return;
        if (engine::Button* start = Pressable(engine::GameObject::Find("StartBtn"))) {
            started_ = true;
            Press(*start);
        }
        return;
    }
    const std::vector<DuelRecord::Input>& inputs = a.record->inputs;
    // A game left midway ends where it was left: the duel gone (its last input took it to
    // the menu) or its time come.
    if (a.record->Unfinished() && next_ >= inputs.size() &&
        (!engine::FindObjectOfType<LevelMgr>() ||
         engine::Time::time() - Recorder::StartTime() + kSlack >= a.record->stoppedAt))
        return Stop();
    while (next_ < inputs.size()) {
        const DuelRecord::Input& in = inputs[next_];
        // What left the game (the pause and its way to the menu) is not played: the replay
        // stops at the table, as the record does.
        if (a.record->Unfinished() && in.t + kSlack >= a.record->stoppedAt) {
            next_ = inputs.size();
            return;
        }
        const double now = engine::Time::time() - Recorder::StartTime();
        // While a screen stops the game clock (the level won, the settings) it cannot reach
        // the input's time: the input goes as soon as its control can be pressed.
        const bool clockStopped = engine::Time::deltaTime() <= 0.f;
        if (now + kSlack < in.t && !clockStopped) {
            waiting_ = 0;
            return;
        }
        engine::Button* b = Pressable(Recorder::Find(in.control));
        if (!b) {
            waiting_ += engine::Time::unscaledDeltaTime();
            if (waiting_ > kGiveUpSeconds)
                return Fail("input " + std::to_string(next_ + 1) + " (" + in.control + ") never became pressable");
            return;
        }
        waiting_ = 0;
        ++next_;
        Press(*b);
    }
    // Every input is in: the game ends by itself (a game left midway when its time comes,
    // unless a screen holds the clock), or it waits for an input the record does not hold.
    if (a.record->Unfinished() && engine::Time::deltaTime() > 0.f) {
        waiting_ = 0;
        return;
    }
    waiting_ += engine::Time::unscaledDeltaTime();
    if (waiting_ > kGiveUpSeconds) Fail("the record's inputs ran out before the game ended");
}
