#pragma once
#include <memory>
#include <optional>
#include <string>

class PlayerData;

// Static access to the configuration texts and to the player record.
class FileTool {
public:
    static std::shared_ptr<::PlayerData> PlayerData();
    // The text of "GameCfg/<filename>", or nothing when there is no such resource.
    static std::optional<std::string> Read_Txt(const std::string& filename);
};
