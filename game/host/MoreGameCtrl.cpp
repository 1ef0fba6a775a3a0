/*
 * Turns a host message such as "1/KA/Vivo" into a filled panel: SetCompany splits and checks the
 * message, builds a resource path from its values, loads the JSON list there into m_ItemData, then
 * shows and fills the MoreItem entries. A click travels the other way, from MoreItem through
 * ADMoreGame to AdvertisingSystem, with a string looked up by the entry's index. Both directions
 * share m_ItemData, so lookups find nothing until a list has loaded. A message that fails a check
 * is logged and leaves the loaded list in place.
 */
#include "game/host/MoreGameCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/Util.h"
#include "game/host/AdvertisingSystem.h"
#include "game/host/MoreItem.h"

using engine::Log;

namespace {

// Fields come trimmed: a real host may send them with a blank or a newline around.
std::vector<std::string> Split(const std::string& s, char sep) {
    // n separators give n + 1 fields, empty ones included: "1//Vivo" gives "1", "" and "Vivo".
    // Even an empty string gives one field, which SetCompany relies on when it reads fields[0].
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(Util::Trim(s.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Digits only (with an optional minus), within 32 bits.
std::optional<int32_t> Number(const std::string& s) {
    // Eleven characters hold the longest 32-bit value, "-2147483648", so std::stoll below cannot
    // overflow; the range check then drops the likes of 2147483648.
    if (s.empty() || s.size() > 11) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone minus leaves no digits to test, and all_of is true for an empty range, so that case
    // is refused separately.
    if (i == s.size() ||
        !std::all_of(s.begin() + static_cast<long>(i), s.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const long long v = std::stoll(s);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

template <class E>
std::optional<E> ParseEnum(const std::string& field, std::initializer_list<std::pair<const char*, E>> names) {
    // Names are tried before digits. A number needs no matching enumerator: "KE" and "2" both give
    // Company::KE, while "9" gives a value without a name, which Name() prints as "9".
    for (const auto& [name, value] : names)
        if (field == name) return value;
    if (auto n = Number(field)) return static_cast<E>(*n);
    return std::nullopt;
}

}  // namespace

const engine::MethodTable& MoreGameCtrl::Methods() const {
    // Built on the first call and shared by all instances. ADMoreGame has no row, as
    // MoreItem::OnClick calls it directly.
    static const engine::MethodTable table = engine::MethodTable::Of<MoreGameCtrl>({
        {"SetCompany", &MoreGameCtrl::SetCompany, engine::MethodTable::Caller::Host},
        {"ShowMoreGame", &MoreGameCtrl::ShowMoreGame},
        {"HideMoreGame", &MoreGameCtrl::HideMoreGame},
    });
    return table;
}

void MoreGameCtrl::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_MoreGame);
    r.Visit(ItemList);
}

void MoreGameCtrl::Awake() { AdvertisingSystem::ADGetCompany(); }

std::string MoreGameCtrl::Name(Company c) {
    switch (c) {
        case Company::KA:
            return "KA";
        case Company::KE:
            return "KE";
        case Company::KI:
            return "KI";
        case Company::KO:
            return "KO";
        case Company::KU:
            return "KU";
        case Company::KY:
            return "KY";
    }
    return std::to_string(static_cast<int32_t>(c));
}

std::string MoreGameCtrl::Name(Channel c) {
    switch (c) {
        case Channel::Vivo:
            return "Vivo";
        case Channel::HuaWei:
            return "HuaWei";
        case Channel::HaiWai:
            return "HaiWai";
        case Channel::RongYao:
            return "RongYao";
    }
    return std::to_string(static_cast<int32_t>(c));
}

std::optional<MoreGameCtrl::Company> MoreGameCtrl::ParseCompany(const std::string& field) {
    return ParseEnum<Company>(field, {{"KA", Company::KA},
                                      {"KE", Company::KE},
                                      {"KI", Company::KI},
                                      {"KO", Company::KO},
                                      {"KU", Company::KU},
                                      {"KY", Company::KY}});
}

std::optional<MoreGameCtrl::Channel> MoreGameCtrl::ParseChannel(const std::string& field) {
    return ParseEnum<Channel>(field, {{"Vivo", Channel::Vivo},
                                      {"HuaWei", Channel::HuaWei},
                                      {"HaiWai", Channel::HaiWai},
                                      {"RongYao", Channel::RongYao}});
}

void MoreGameCtrl::SetCompany(const std::string& com) {
    const std::vector<std::string> fields = Split(com, '/');
    // Tested before the field count, so a bare "0" is enough to hide the panel; the loaded list is
    // kept.
    if (fields[0] == "0") {
        gameObject().SetActive(false);
        return;
    }
    if (fields.size() < 3) {
        Log::Errorf("SetCompany: message \"{}\" rejected: it needs show/company/channel", com);
        return;
    }
    const auto company = ParseCompany(fields[1]);
    if (!company) {
        Log::Errorf("SetCompany: message \"{}\" rejected: \"{}\" is not a company", com, fields[1]);
        return;
    }
    _company = *company;
    const auto channel = ParseChannel(fields[2]);
    if (!channel) {
        Log::Errorf("SetCompany: message \"{}\" rejected: \"{}\" is not a channel", com, fields[2]);
        return;
    }
    _channel = *channel;

    // Only value names or digits reach the path, so a message cannot point elsewhere.
    const std::string path = "Json/" + Name(_channel) + "/MoreInfo" + Name(_company);
    Log::Info(path);
    if (engine::ResourceStore::Of(engine::World::Current()).Locate(typeid(engine::TextAsset), path).empty()) {
        Log::Errorf("SetCompany: no game list at {}; the entries stay as they were", path);
        return;
    }
    auto* text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) return;
    Log::Info(text->text());
    std::string why;
    auto data = ItemData::FromJson(text->text(), &why);
    if (!data) {
        Log::Errorf("SetCompany: the game list at {} cannot be read ({}); the entries stay as they were", path, why);
        return;
    }
    m_ItemData = std::move(*data);

    // num counts named items from the front and stops at the first without a name: names on items
    // 1, 2 and 4 of four give 2.
    num = 0;
    while (num < static_cast<int32_t>(m_ItemData.items.size()) && m_ItemData.items[static_cast<size_t>(num)].name)
        ++num;
    if (num > static_cast<int32_t>(ItemList.size())) {
        Log::Warningf("SetCompany: the list names {} games but the panel has {} entries; showing the first {}", num,
                      ItemList.size(), ItemList.size());
    }
    // All entries are hidden first, so a shorter list leaves none of a longer one showing: after 4
    // games, a list of 2 keeps entries 3 and 4 hidden.
    for (auto& entry : ItemList)
        if (entry) entry->gameObject().SetActive(false);
    for (int32_t i = 0; i < num && i < static_cast<int32_t>(ItemList.size()); ++i)
        if (ItemList[static_cast<size_t>(i)]) ItemList[static_cast<size_t>(i)]->gameObject().SetActive(true);

    // Entries are matched by an item's index field, counted from 1, not by its place in the list:
    // the first entry shows the item with index 1.
    for (size_t k = 0; k < ItemList.size(); ++k) {
        const int32_t i = static_cast<int32_t>(k) + 1;
        MoreItem* entry = ItemList[k].Get();
        if (entry) {
            // Must be set before Init, which puts _Index in the icon's path.
            entry->_Index = i;
            const auto name = GetNameByIndex(i);
            if (!name) Log::Info(fmt::format("Index:{}配置名字为空", i));
            entry->Init(name.value_or(""), _channel, _company);
        }
        if (i == num) break;
    }
}

void MoreGameCtrl::ShowMoreGame() {
    if (_MoreGame) _MoreGame->SetActive(true);
}

void MoreGameCtrl::HideMoreGame() {
    if (_MoreGame) _MoreGame->SetActive(false);
}

// The first match wins if an index occurs twice. The pointer goes into m_ItemData, so it must not
// be kept across a SetCompany call.
const Item* MoreGameCtrl::Find(int32_t i) const {
    for (const Item& item : m_ItemData.items)
        if (item.index == i) return &item;
    return nullptr;
}

std::optional<std::string> MoreGameCtrl::GetNameByIndex(int32_t i) const {
    const Item* item = Find(i);
    return item ? item->name : std::nullopt;
}

// An item without an appid gives "0"; nothing is returned only when no item has this index.
std::optional<std::string> MoreGameCtrl::GetAPPIDByIndex(int32_t i) const {
    const Item* item = Find(i);
    return item ? std::optional<std::string>(std::to_string(item->appid)) : std::nullopt;
}

std::optional<std::string> MoreGameCtrl::GetPackNameByIndex(int32_t i) const {
    const Item* item = Find(i);
    return item ? std::optional<std::string>(item->packname) : std::nullopt;
}

// Entries 2 and 3 send the app id, 1 and 4 the package name; another index, or one missing from
// the list, sends an empty string.
void MoreGameCtrl::ADMoreGame(int32_t index) {
    std::optional<std::string> arg;
    if (index == 2 || index == 3) arg = GetAPPIDByIndex(index);
    if (index == 1 || index == 4) arg = GetPackNameByIndex(index);
    Log::Info("ADMoreGame" + arg.value_or(""));
    AdvertisingSystem::ADMoreGame(arg.value_or(""));
}
