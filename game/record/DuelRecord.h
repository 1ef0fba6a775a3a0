#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One game as it was played, in readable JSON: the rules, the seed or the day, every draw
// of the racks' and the rival's dice, each rack's commitment and what was revealed, every
// input with its game-clock time (seconds from the game's start), and how it ended.
struct DuelRecord {
    static constexpr int kVersion = 1;

    struct Rack {
        int level = 1;           // 1 to 3
        std::string commitment;  // SHA-256 hex over "contents:secret"
        std::string contents;    // 'P' and 'W' in slot order; empty until revealed
        std::string secret;      // 64 hex digits; empty until revealed
    };
    struct Input {
        double t = 0;         // game-clock seconds from the start of the game
        std::string control;  // the pressed control's path from its root object
    };

    std::string rules = "classic";
    std::string rival;  // the Fair duel rival's personality, empty in Classic
    int players = 1;
    std::string seed;  // the run's --seed, empty when it came from the clock
    // The game's own seed (hex) its racks were drawn from, empty for a --seed run or a daily
    std::string gameSeed;
    std::string daily;  // the challenge's date, empty for other games
    bool quickTurns = false;
    std::string started;  // UTC, YYYY-MM-DDTHH:MM:SSZ
    std::string result;   // "won, levels won 2" once the game is over, "unfinished at level 2" if left
    // A game left before its end: game-clock seconds from its start to the leaving.
    double stoppedAt = 0;
    // Stored settings that change what shows during the duel (the first-run hints), as
    // they stood at the start; a replay plays with the same.
    std::map<std::string, int> settings;
    std::vector<Rack> racks;
    std::vector<Input> inputs;
    std::vector<int> rackDice;   // every draw the racks took, in order
    std::vector<int> rivalDice;  // every draw the rival took, in order

    // A short text a player can paste that plays the same racks: "LS1-fair-steady-2026-12-24"
    // for a daily challenge, "LS1-fair-steady-G3f9a0c21b7e4" for a game from its own seed
    // (the same racks whatever the play), "LS1-fair-steady-S7" for the first game of a run
    // from --seed 7 (the same racks for the same play); "-P2" after a seed for two players.
    // Empty for a game whose racks no code can bring back (a later game of a --seed run).
    std::string ShareCode() const;
    struct Shared {
        std::string rules, rival, daily, seed, gameSeed;
        int players = 1;
    };
    // Read case-blind, blanks round it ignored; nothing, with the first fault in `why`, for
    // a text that is not a code of ours.
    static std::optional<Shared> ReadShareCode(const std::string& code, std::string& why);

    // The game was left before its end: its last rack may stand unjudged, and unrevealed.
    bool Unfinished() const { return result.rfind(kUnfinished, 0) == 0; }
    static constexpr const char* kUnfinished = "unfinished";

    std::string ToJson() const;
    // The record in `text`, or nothing with the first fault in `error`.
    static std::optional<DuelRecord> Parse(std::string_view text, std::string& error);
    static std::optional<DuelRecord> Load(const std::string& path, std::string& error);

    // Every rack's reveal hashes to its commitment: the one-line summary, or the first
    // rack that fails (numbered from 1) and why.
    struct Check {
        bool ok = false;
        int badRack = 0;
        std::string line;
    };
    // And a daily's or a game seed's racks are the ones its day or seed deals.
    Check Verify() const;
    // The racks and their dice against what the day or the game seed deals (and a daily's
    // secrets against the day's): nothing to check for a --seed game.
    Check CheckSource() const;
};
