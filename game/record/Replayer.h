#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/record/DuelRecord.h"

// Plays a record back through the real game: the duel takes its rules, pace and day from
// the record and its dice from the recorded draws; the replayer presses the start control
// and then each recorded control once its time has come and it can be pressed. At the end
// it prints the game-over line and compares it, and the racks, with the record's.
class Replayer : public engine::Behaviour {
    ENGINE_COMPONENT(Replayer)
public:
    // Before the duel scene is built: the record to play.
    static void Arm(DuelRecord record);
    static bool Armed();
    // Puts the record's rules, pace, day and dice in force (the start-up calls this after
    // the player's own settings are read).
    static void ApplyArmed();
    // The replayer itself, on an object that survives scene loads.
    static Replayer& Spawn();
    // The replay ended otherwise than the record, or could not go on.
    static bool Failed();
    // From the menu: plays this record back now, in a store of its own, and returns to the
    // menu with the player's settings as they were. False when it is not a record.
    static bool Watch(const std::filesystem::path& file);
    static bool Watching();
    // A watched replay is over and the menu is back: the record that was watched.
    static inline std::function<void(const DuelRecord&)> onWatchEnded;

protected:
    void Update() override;

private:
    void Finish(bool won, int levelsWon);
    // A record of a game left midway: its inputs are played and its time has come.
    void Stop();
    bool SameRacks(size_t count);
    void Fail(const std::string& why);
    void End();

    bool started_ = false;
    size_t next_ = 0;
    // Game-clock seconds an input may wait for its control before the replay gives up.
    double waiting_ = 0;
    bool done_ = false;
    // Unscaled seconds the end stays on screen before a watched replay goes back.
    float backIn_ = -1.f;
};
