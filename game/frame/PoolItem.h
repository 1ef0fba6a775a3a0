#pragma once
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One pool entry: objects ready for reuse (switched off) and objects handed out.
struct PoolItem {
    std::deque<engine::Ref<engine::GameObject>> queueUnused;
    std::vector<engine::Ref<engine::GameObject>> listUsed;
};
