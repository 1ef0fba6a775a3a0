#include "game/frame/GameSounds.h"

#include <algorithm>
#include <string>

#include "engine/media/AudioClip.h"
#include "game/frame/MusicManager.h"
#include "game/frame/ResourcesLoad.h"

namespace {
void Play(const char* name) { MusicManager::GetInstance().PlaySound(name); }

constexpr const char* kClips[] = {"Tap",      "Choose", "Lift",       "Gulp",        "Relief",
                                  "Cough",    "Heal",   "LoupeWater", "LoupePoison", "LevelWon",
                                  "GameOver", "Win",    "Bomb",       "YourTurn",    "Turntable"};
}  // namespace

void GameSounds::Preload() {
    // Through the same remembered loads PlaySound makes, so a play finds its clip read.
    const std::string& folder = MusicManager::GetInstance().musicPath;
    for (const char* clip : kClips) ResourcesLoad::instance().Load<engine::AudioClip>(folder + clip, false);
    // As many sources as sound at once in a duel (a drink's gulp, its result, the next
    // turn's cue and the taps between), so a sound's start makes none.
    MusicManager::GetInstance().PrepareSounds(8);
}

void GameSounds::Tap() { Play("Tap"); }
void GameSounds::CupChosen() { Play("Choose"); }
void GameSounds::CupLifted() { Play("Lift"); }
void GameSounds::Gulp() { Play("Gulp"); }
void GameSounds::Relief() { Play("Relief"); }
void GameSounds::PlayerPoisoned() { Play("Cough"); }
void GameSounds::Heal() { Play("Heal"); }
void GameSounds::LoupeWater() { Play("LoupeWater"); }
void GameSounds::LoupePoison() { Play("LoupePoison"); }
void GameSounds::LevelWon() { MusicManager::GetInstance().PlaySoundAfter("LevelWon", AfterHit("Bomb")); }
void GameSounds::GameOver() { MusicManager::GetInstance().PlaySoundAfter("GameOver", AfterHit("Cough")); }
void GameSounds::Win() { MusicManager::GetInstance().PlaySoundAfter("Win", AfterHit("Bomb")); }
void GameSounds::YourTurn() { Play("YourTurn"); }
void GameSounds::Turntable() { Play("Turntable"); }

double GameSounds::AfterHit(const char* hit) {
    // Into the hit's tail, and soon enough that the game-over screen's return (2 s) does
    // not cut the sting short.
    return std::min(0.8 * MusicManager::GetInstance().SoundLength(hit), 0.9);
}
