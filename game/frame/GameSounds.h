#pragma once

// The game's sound effects by moment. Each plays one clip from "Music/" once through
// MusicManager::PlaySound, so the sound volume and the per-frame sweep apply to all.
class GameSounds {
public:
    static void Tap();
    static void CupChosen();
    static void CupLifted();
    static void Gulp();
    // After a drink of water, either side's.
    static void Relief();
    // The player's own poison: a cough and a pounding heart.
    static void PlayerPoisoned();
    static void Heal();
    static void LoupeWater();
    static void LoupePoison();
    // The stings of a level's end come after the hit that ended it (his poison, your
    // cough), as it fades, not on the same instant.
    static void LevelWon();
    static void GameOver();
    // The whole game won.
    static void Win();
    // The turn has come back to the player.
    static void YourTurn();
    // The turntable turns (each half turn of a presentation).
    static void Turntable();
    // Seconds from a hit sound's start to the sting that follows it.
    static double AfterHit(const char* hit);
    // Reads every clip above (and the rival's poison) now, as the duel's scene loads,
    // rather than at its first play in the middle of a turn, and the sources they play on.
    static void Preload();
};
