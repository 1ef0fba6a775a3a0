#pragma once
#include <string>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"

// Loads packaged resources by path and remembers each result (a missing one too) under
// the exact path string, so a path is read from the package once.
class ResourcesLoad : public Singleton<ResourcesLoad> {
public:
    std::unordered_map<std::string, engine::Ref<engine::Object>> m_PrefabTable;

    template <class T>
    T* Load(const std::string& AllPath, bool cache) {
        T* result = nullptr;
        if (auto it = m_PrefabTable.find(AllPath); it != m_PrefabTable.end()) {
            result = dynamic_cast<T*>(it->second.Get());
        } else {
            result = engine::Resources::Load<T>(AllPath);
            // The flag reads backwards: false remembers, true does not.
            if (!cache) m_PrefabTable[AllPath] = engine::Ref<engine::Object>(result);
        }
        if (!result) engine::Log::Info("Load ===>" + AllPath);
        return result;
    }

    void Dispose() { m_PrefabTable.clear(); }
};
