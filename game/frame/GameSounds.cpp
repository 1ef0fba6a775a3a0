/*
 * Turns each game moment into a clip name for the music manager, which puts "Music/" in front and
 * plays the clip on a new source, so every name here must match a clip in that folder.
 */
#include "game/frame/GameSounds.h"

#include "game/frame/MusicManager.h"

namespace {
void Play(const char* name) { MusicManager::GetInstance().PlaySound(name); }
}  // namespace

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
