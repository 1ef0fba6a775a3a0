/*
 * Turns the JSON text of a more-games list into Items, in the order of the array. FromJson reads
 * each entry's numbers through Int32Field and its texts directly. A bad number or an entry that is
 * no object rejects the whole list, while a missing field, or a text field of another type, just
 * leaves the default.
 */
#include "game/host/ItemData.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace {

// A 32-bit field: a number beyond it would wrap onto another entry's index or id. JSON
// tools write whole numbers as 1.0 too; a fraction or a text is no number of ours.
bool Int32Field(const nlohmann::json& entry, const char* name, int32_t& out, std::string* error) {
    // Absent and null both count as success and leave `out` untouched, so the Item's 0 stands.
    const auto v = entry.find(name);
    if (v == entry.end() || v->is_null()) return true;
    const auto value = engine::JsonText::WholeNumber(*v);
    if (!value) {
        if (error) *error = std::string("an entry's ") + name + " " + v->dump() + " is not a whole number";
        return false;
    }
    // Tested before the cast narrows it: 2147483647 passes, 2147483648 is refused.
    if (*value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        if (error) *error = std::string("an entry's ") + name + " " + v->dump() + " is outside 32 bits";
        return false;
    }
    out = static_cast<int32_t>(*value);
    return true;
}

}  // namespace

std::optional<ItemData> ItemData::FromJson(const std::string& text, std::string* error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    ItemData out;
    auto items = j.find("items");
    // An object without an items array is an empty list, not an error.
    if (items == j.end() || !items->is_array()) return out;
    for (const auto& e : *items) {
        if (!e.is_object()) {
            if (error) *error = "an entry of items is not an object";
            return std::nullopt;
        }
        Item item;
        if (!Int32Field(e, "index", item.index, error) || !Int32Field(e, "appid", item.appid, error))
            return std::nullopt;
        if (auto v = e.find("packname"); v != e.end() && v->is_string()) item.packname = v->get<std::string>();
        if (auto v = e.find("name"); v != e.end() && v->is_string()) item.name = v->get<std::string>();
        out.items.push_back(std::move(item));
    }
    return out;
}
