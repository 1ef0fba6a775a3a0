/*
 * Hands out the player record that GameManager holds and reads config texts from resources, giving
 * an empty result when a text cannot be had.
 */
#include "game/frame/FileTool.h"

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Resources.h"
#include "game/frame/GameManager.h"

// Ownership is shared: the record stays alive while a caller keeps the pointer.
std::shared_ptr<::PlayerData> FileTool::PlayerData() { return GameManager::instance()->playerData; }

std::optional<std::string> FileTool::Read_Txt(const std::string& filename) {
    const std::string path = "GameCfg/" + filename;
    // A missing config text is not an error worth a log line.
    if (!engine::ResourceStore::IsSafePath(path) ||
        engine::ResourceStore::Of(engine::World::Current()).Locate(typeid(engine::TextAsset), path).empty())
        return std::nullopt;
    if (auto* text = engine::Resources::Load<engine::TextAsset>(path)) return text->text();
    return std::nullopt;
}
