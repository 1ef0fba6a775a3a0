#include "game/record/Recorder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>

#include "engine/assets/AtomicFile.h"
#include "engine/assets/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/duel/DuelDice.h"
#include "game/duel/DuelPace.h"
#include "game/duel/LevelMgr.h"
#include "game/record/RackCommit.h"

namespace {

struct State {
    DuelRecord record;
    std::vector<std::string> secrets;  // per rack, kept back until it is judged
    std::vector<std::string> contents;
    size_t revealed = 0;
    bool inGame = false;
    bool replaying = false;
    bool lastVerified = false;
    double start = 0;
    std::string seed;
    std::string gameSeed;  // the next game's, from a code
    bool freshGameSeeds = false;
    std::string alsoTo;
    // Where the game in play is kept: found at its start, as at the program's quit the
    // world may be gone already.
    std::filesystem::path folder;
    std::vector<std::string> noted;
    std::vector<std::string> replaySecrets;
    // Strings with room for a control's path, made as a game starts: noting a tap takes one.
    std::vector<std::string> paths;
};

// A control's path, "Root/Child/Control", written into `out` in place.
void WritePath(const engine::GameObject& control, std::string& out) {
    out.assign(control.name());
    for (const engine::Transform* t = control.transform().parent(); t; t = t->parent()) {
        out.insert(0, 1, '/');
        out.insert(0, t->gameObject().name());
    }
}

State& S() {
    static State s;
    return s;
}

void RevealUpTo(size_t racks) {
    State& s = S();
    for (; s.revealed < racks && s.revealed < s.record.racks.size(); ++s.revealed) {
        s.record.racks[s.revealed].contents = s.contents[s.revealed];
        s.record.racks[s.revealed].secret = s.secrets[s.revealed];
    }
}

void Begin(const LevelMgr& level) {
    State& s = S();
    DuelRecord r;
    r.rules = level.Rules().Name();
    r.rival = level.Rules().rival.name;
    r.players = level.Players();
    // Only the run's first game starts from its seed: a later one finds it drawn from.
    r.seed = s.seed;
    if (!s.replaying) s.seed.clear();
    // The racks' source, unless a replay or the day chose it: a code's game seed, a fresh
    // one, or the run's generator.
    if (!s.replaying && !DuelDice::Daily()) {
        std::string game = std::exchange(s.gameSeed, "");
        if (game.empty() && r.seed.empty() && s.freshGameSeeds) game = RackCommit::NewGameSeed();
        if (!game.empty())
            DuelDice::UseGameSeed(game);
        else
            DuelDice::UseEngine();
    }
    r.gameSeed = DuelDice::GameSeed();
    r.daily = DuelDice::Daily() ? DuelDice::DailyDate() : "";
    r.quickTurns = DuelPace::Quick();
    for (const std::string& key : s.noted) r.settings[key] = engine::Prefs::GetInt(key, 0);
    r.started = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
    s.record = std::move(r);
    // Room for a whole game's draws and taps, so noting one does not grow the lists.
    s.record.rackDice.reserve(256);
    s.record.rivalDice.reserve(256);
    s.record.inputs.reserve(256);
    s.paths.resize(128);
    for (std::string& path : s.paths) path.reserve(96);
    s.secrets.clear();
    s.contents.clear();
    s.revealed = 0;
    s.inGame = true;
    s.start = engine::Time::time();
    s.folder = Recorder::Folder();
}

void Rolled(LevelMgr& level) {
    State& s = S();
    if (!s.inGame) return;
    // The rack before this one is over, judged or not.
    RevealUpTo(s.record.racks.size());
    const int n = static_cast<int>(s.record.racks.size());
    // A rack the record left unrevealed has no secret to take again.
    std::string secret = s.replaying && static_cast<size_t>(n) < s.replaySecrets.size() && !s.replaySecrets[n].empty()
                             ? s.replaySecrets[n]
                         : DuelDice::Daily() ? RackCommit::DailySecret(DuelDice::DailyDate(), level._Level, n)
                                             : RackCommit::NewSecret();
    DuelRecord::Rack rack;
    rack.level = level._Level + 1;
    rack.commitment = RackCommit::Commitment(level.RackText(), secret);
    level.rackCode = RackCommit::ShortCode(rack.commitment);
    s.record.racks.push_back(std::move(rack));
    s.secrets.push_back(std::move(secret));
    s.contents.push_back(level.RackText());
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!engine::AtomicFile::Write(file, text))
        engine::Log::Warningf("The game's record could not be written to {}", engine::PathUtf8(file));
}

// Into the data folder (the last kKept stay) and wherever --record asked.
void Keep(const DuelRecord& record) {
    const std::string text = record.ToJson() + "\n";
    if (!S().alsoTo.empty()) Write(engine::PathFromUtf8(S().alsoTo), text);
    const std::filesystem::path& folder = S().folder;
    if (folder.empty()) return;
    // Names sort by time; another game in the same second gets the next free number.
    std::string stamp = record.started;
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    std::error_code exists;
    int n = 0;
    while (n < 999 && std::filesystem::exists(folder / fmt::format("{}-{:03}.json", stamp, n), exists)) ++n;
    Write(folder / fmt::format("{}-{:03}.json", stamp, n), text);
    const auto kept = Recorder::Kept(folder);
    std::error_code ec;
    for (size_t i = Recorder::kKept; i < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
}

void Ended(const LevelMgr& level, bool won) {
    State& s = S();
    if (!s.inGame) return;
    s.inGame = false;
    RevealUpTo(s.record.racks.size());
    s.record.result = Recorder::ResultText(level, won);
    s.lastVerified = s.record.Verify().ok;
    if (s.replaying) return;
    engine::Prefs::SetInt(Recorder::kVerifiedKey, s.lastVerified ? 1 : 0);
    engine::Prefs::Save();
    Keep(s.record);
}

// Left midway: the racks judged so far stay revealed; a rack still in play keeps its
// secret, so its commitment gives nothing away and the rest still verify.
void Left(const LevelMgr& level) {
    State& s = S();
    if (!s.inGame) return;
    s.inGame = false;
    s.record.result = fmt::format("{} at level {}", DuelRecord::kUnfinished, level._Level + 1);
    s.record.stoppedAt = engine::Time::time() - s.start;
    if (s.replaying) return;
    engine::Log::Infof("[record] the game was left {}", s.record.result);
    Keep(s.record);
}

}  // namespace

void Recorder::Install() {
    LevelMgr::onGameStart = [](LevelMgr& level) { Begin(level); };
    LevelMgr::onRackRolled = [](LevelMgr& level) { Rolled(level); };
    LevelMgr::onRackJudged = [](const LevelMgr& level) {
        (void)level;
        RevealUpTo(S().record.racks.size());
    };
    auto before = LevelMgr::onGameEnd;
    LevelMgr::onGameEnd = [before](const LevelMgr& level, bool won) {
        if (before) before(level, won);
        Ended(level, won);
    };
    LevelMgr::onGameLeft = [](const LevelMgr& level) { Left(level); };
    DuelDice::onDraw = [](DuelDice::Stream stream, int value) {
        State& s = S();
        if (!s.inGame) return;
        (stream == DuelDice::Stream::Racks ? s.record.rackDice : s.record.rivalDice).push_back(value);
    };
    engine::Button::onAnyPress = [](engine::Button& button) {
        State& s = S();
        if (!s.inGame) return;
        std::string path;
        if (!s.paths.empty()) {
            path = std::move(s.paths.back());
            s.paths.pop_back();
        }
        WritePath(button.gameObject(), path);
        s.record.inputs.push_back({engine::Time::time() - s.start, std::move(path)});
    };
}

void Recorder::NoteSetting(const std::string& key) {
    if (std::find(S().noted.begin(), S().noted.end(), key) == S().noted.end()) S().noted.push_back(key);
}

void Recorder::AlsoWriteTo(const std::string& path) { S().alsoTo = path; }
void Recorder::SetSeed(const std::string& seed) { S().seed = seed; }
void Recorder::FreshGameSeeds(bool on) { S().freshGameSeeds = on; }
void Recorder::SetGameSeed(const std::string& seed) { S().gameSeed = seed; }
void Recorder::SetReplaying(bool replaying) {
    S().replaying = replaying;
    if (!replaying) S().replaySecrets.clear();
}

void Recorder::SetReplaySecrets(std::vector<std::string> secrets) { S().replaySecrets = std::move(secrets); }
bool Recorder::Replaying() { return S().replaying; }
const DuelRecord& Recorder::Current() { return S().record; }
bool Recorder::InGame() { return S().inGame; }
double Recorder::StartTime() { return S().start; }
bool Recorder::LastVerified() { return S().lastVerified; }

std::string Recorder::ResultText(const LevelMgr& level, bool won) {
    if (level.Players() == 2) {
        const int winner = won ? 1 : 2;
        return fmt::format("player {} won, levels {} to {}", winner, level.LevelsWon(winner),
                           level.LevelsWon(3 - winner));
    }
    return fmt::format("{}, levels won {}", won ? "won" : "lost", level._Level);
}

std::filesystem::path Recorder::Folder() {
    const std::filesystem::path& prefs = engine::Prefs::Store().file();
    return prefs.empty() ? std::filesystem::path{} : prefs.parent_path() / "records";
}

std::vector<std::filesystem::path> Recorder::Kept() { return Kept(Folder()); }

std::vector<std::filesystem::path> Recorder::Kept(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (folder.empty()) return files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end(), std::greater<>());
    return files;
}

std::string Recorder::PathOf(const engine::GameObject& control) {
    std::string path;
    WritePath(control, path);
    return path;
}

engine::GameObject* Recorder::Find(const std::string& path) {
    std::vector<std::string> names;
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        names.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // Siblings may share a name: the first active object along a whole matching path.
    std::function<engine::GameObject*(engine::GameObject&, size_t)> walk = [&](engine::GameObject& obj,
                                                                               size_t depth) -> engine::GameObject* {
        if (obj.name() != names[depth] || !obj.activeInHierarchy()) return nullptr;
        if (depth + 1 == names.size()) return &obj;
        for (size_t i = 0; i < obj.transform().childCount(); ++i)
            if (engine::GameObject* hit = walk(obj.transform().GetChild(i).gameObject(), depth + 1)) return hit;
        return nullptr;
    };
    engine::GameObject* found = nullptr;
    engine::World::Current().scenes().ForEachScene([&](engine::Scene& scene) {
        for (size_t i = 0; i < scene.rootCount() && !found; ++i) found = walk(scene.GetRoot(i), 0);
    });
    return found;
}
