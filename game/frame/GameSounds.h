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
    static void LevelWon();
    static void GameOver();
    // The whole game won.
    static void Win();
    // Reads every clip above (and the rival's poison) now, as the duel's scene loads,
    // rather than at its first play in the middle of a turn.
    static void Preload();
};
