#include "game/host/ItemData.h"

#include <nlohmann/json.hpp>

std::optional<ItemData> ItemData::FromJson(const std::string& text, std::string* error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    ItemData out;
    auto items = j.find("items");
    if (items == j.end() || !items->is_array()) return out;
    for (const auto& e : *items) {
        if (!e.is_object()) {
            if (error) *error = "an entry of items is not an object";
            return std::nullopt;
        }
        Item item;
        if (auto v = e.find("index"); v != e.end() && v->is_number_integer()) item.index = v->get<int32_t>();
        if (auto v = e.find("appid"); v != e.end() && v->is_number_integer()) item.appid = v->get<int32_t>();
        if (auto v = e.find("packname"); v != e.end() && v->is_string()) item.packname = v->get<std::string>();
        if (auto v = e.find("name"); v != e.end() && v->is_string()) item.name = v->get<std::string>();
        out.items.push_back(std::move(item));
    }
    return out;
}
