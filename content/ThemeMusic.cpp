/*
 * Hands the chosen track to the music manager at start.
 */
#include "content/ThemeMusic.h"

#include "game/frame/MusicManager.h"

namespace content {

void ThemeMusic::Start() { MusicManager::GetInstance().PlayBkMusic(track); }

}  // namespace content
