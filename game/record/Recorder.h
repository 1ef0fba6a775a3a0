#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/record/DuelRecord.h"

namespace engine {
class GameObject;
}
class LevelMgr;

// Keeps the record of the game in play: it hears the racks' and the rival's dice, commits
// to every rack as it is rolled (the ledger chip shows the code), reveals it once judged,
// notes every control pressed with its game-clock time, and at the end writes the record
// to the data folder (the last kKept are kept) and wherever --record asked.
class Recorder {
public:
    static constexpr int kKept = 20;
    // 1 when every rack of the last finished game held against its commitment.
    static constexpr const char* kVerifiedKey = "LastSip.LastGameVerified";

    // Once, after the results are installed: it hooks the duel, the dice and the buttons.
    static void Install();
    // A stored setting whose value at the start goes into every record.
    static void NoteSetting(const std::string& key);
    // --record FILE: every game's record is also written there.
    static void AlsoWriteTo(const std::string& path);
    // The run's --seed, noted in the record (empty when it came from the clock): the next
    // game's racks come from the engine's generator it seeded.
    static void SetSeed(const std::string& seed);
    // Each game without a seed of its own (not a daily, not from --seed) gets a fresh one
    // from the system's random source, and its racks come from that seed's stream: its
    // share code deals them again whatever the play. Off for a --seed run.
    static void FreshGameSeeds(bool on);
    // The next game's racks come from this game seed (a pasted or --share code's).
    static void SetGameSeed(const std::string& seed);
    // A replay's game is recorded for comparison but never written or counted.
    static void SetReplaying(bool replaying);
    // A replay's racks take the recorded secrets, so the chip shows the recorded codes.
    static void SetReplaySecrets(std::vector<std::string> secrets);
    static bool Replaying();

    // The game in play, or the last one once it ended.
    static const DuelRecord& Current();
    static bool InGame();
    // Game-clock time at which the game in play started.
    static double StartTime();
    // The last finished game's racks all hold against their commitments.
    static bool LastVerified();

    // "won, levels won 2" / "lost, levels won 1": what the game-over lines say (a won game
    // passed two level-won screens); for two players "player 2 won, levels 2 to 1".
    static std::string ResultText(const LevelMgr& level, bool won);

    // The data folder's records, newest first.
    static std::filesystem::path Folder();
    static std::vector<std::filesystem::path> Kept();
    static std::vector<std::filesystem::path> Kept(const std::filesystem::path& folder);

    // "Canvas/HUD/CupBtn2": the names from the root object down to `control`.
    static std::string PathOf(const engine::GameObject& control);
    // The object a path names, if it is in the loaded scenes.
    static engine::GameObject* Find(const std::string& path);
};
