/*
 * Polls the duel's level every frame and changes the background track when the level differs from
 * the last one handled.
 */
#include "game/duel/LevelMusic.h"

#include "game/duel/LevelMgr.h"
#include "game/frame/MusicManager.h"

const char* LevelMusic::Track(int level) {
    static const char* const kTracks[] = {"BkMusic", "BkMusic2", "BkMusic3"};
    return level >= 0 && level < 3 ? kTracks[level] : kTracks[0];
}

void LevelMusic::Update() {
    const LevelMgr* level = LevelMgr::instance();
    // With playing_ starting at 0, level 0 requests nothing here; reaching 1 plays BkMusic2 once,
    // and a level outside 0 to 2 leaves the music alone.
    if (!level || level->_Level == playing_ || level->_Level < 0 || level->_Level > 2) return;
    playing_ = level->_Level;
    MusicManager::GetInstance().PlayBkMusic(Track(playing_));
}
