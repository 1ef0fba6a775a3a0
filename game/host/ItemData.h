#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One game of a more-games list.
struct Item {
    int32_t index = 0;
    int32_t appid = 0;
    std::string packname;
    std::optional<std::string> name;
};

// A more-games list as packaged: {"items": [ {index, appid, packname, name}, ... ]}.
struct ItemData {
    std::vector<Item> items;

    // Members map by name; absent ones leave 0 or no text. Nothing when the text is not
    // such a list (and `error` says why).
    static std::optional<ItemData> FromJson(const std::string& text, std::string* error = nullptr);
};
