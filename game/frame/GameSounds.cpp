#include "game/frame/GameSounds.h"

#include <string>

#include "engine/media/AudioClip.h"
#include "game/frame/MusicManager.h"
#include "game/frame/ResourcesLoad.h"

namespace {
void Play(const char* name) { MusicManager::GetInstance().PlaySound(name); }

constexpr const char* kClips[] = {"Tap",        "Choose",      "Lift",     "Gulp",     "Relief", "Cough", "Heal",
                                  "LoupeWater", "LoupePoison", "LevelWon", "GameOver", "Win",    "Bomb"};
}  // namespace

void GameSounds::Preload() {
    // Through the same remembered loads PlaySound makes, so a play finds its clip read.
    const std::string& folder = MusicManager::GetInstance().musicPath;
    for (const char* clip : kClips) ResourcesLoad::instance().Load<engine::AudioClip>(folder + clip, false);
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
void GameSounds::LevelWon() { Play("LevelWon"); }
void GameSounds::GameOver() { Play("GameOver"); }
void GameSounds::Win() { Play("Win"); }
