#pragma once
#include <vector>

#include "game/data/TaskInfoCfg.h"

// Holds the game's configuration tables. Nothing fills them yet: the game ships no
// task configuration, so the task list stays empty.
class ConfigManager {
public:
    std::vector<::TaskInfoCfg> TaskInfoCfg;

    void InitGameCfg() {}
};
