#include "game/record/DuelRecord.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/duel/RulesTable.h"
#include "game/record/RackCommit.h"

using nlohmann::ordered_json;

namespace {

// A record is small; one far past this is not ours.
constexpr size_t kMaxBytes = 4u << 20;

bool IsHex(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsRack(const std::string& s) {
    if (s.size() < 3 || s.size() > 5) return false;
    for (char c : s)
        if (c != 'P' && c != 'W') return false;
    return true;
}

struct Fault {
    std::string what;
};

const ordered_json& Member(const ordered_json& j, const char* name, ordered_json::value_t type) {
    const auto it = j.find(name);
    if (it == j.end()) throw Fault{fmt::format("'{}' is missing", name)};
    const bool fits = it->type() == type || (type == ordered_json::value_t::number_float && it->is_number()) ||
                      (type == ordered_json::value_t::number_integer && it->is_number_integer());
    if (!fits) throw Fault{fmt::format("'{}' is not a {}", name, ordered_json(type).type_name())};
    return *it;
}

std::string Text(const ordered_json& j, const char* name) {
    return Member(j, name, ordered_json::value_t::string).get<std::string>();
}

std::vector<int> Draws(const ordered_json& j, const char* name) {
    std::vector<int> out;
    for (const auto& v : Member(j, name, ordered_json::value_t::array)) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
            throw Fault{fmt::format("'{}' holds something other than a small whole number", name)};
        out.push_back(v.get<int>());
    }
    return out;
}

}  // namespace

std::string DuelRecord::ToJson() const {
    ordered_json j;
    j["game"] = "Last Sip";
    j["version"] = kVersion;
    j["rules"] = rules;
    j["rival"] = rival;
    j["players"] = players;
    j["seed"] = seed;
    j["daily"] = daily;
    j["quickTurns"] = quickTurns;
    j["started"] = started;
    j["result"] = result;
    j["settings"] = ordered_json::object();
    for (const auto& [key, value] : settings) j["settings"][key] = value;
    j["racks"] = ordered_json::array();
    for (const Rack& r : racks) {
        ordered_json rj;
        rj["level"] = r.level;
        rj["commitment"] = r.commitment;
        rj["contents"] = r.contents;
        rj["secret"] = r.secret;
        j["racks"].push_back(rj);
    }
    j["inputs"] = ordered_json::array();
    for (const Input& in : inputs) {
        // Milliseconds are as fine as a frame can tell.
        j["inputs"].push_back({{"t", std::round(in.t * 1000.0) / 1000.0}, {"control", in.control}});
    }
    j["dice"] = {{"racks", rackDice}, {"rival", rivalDice}};
    return j.dump(1);
}

std::optional<DuelRecord> DuelRecord::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the file is too large to be a record";
        return std::nullopt;
    }
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        DuelRecord r;
        if (Text(j, "game") != "Last Sip") throw Fault{"not a Last Sip record"};
        if (Member(j, "version", ordered_json::value_t::number_integer).get<long long>() != kVersion)
            throw Fault{fmt::format("only version {} records are read", kVersion)};
        r.rules = Text(j, "rules");
        if (!RulesTable::FindMode(r.rules)) throw Fault{"'rules' names no rule mode of ours"};
        r.rival = Text(j, "rival");
        if (!r.rival.empty() && !RulesTable::FindRival(r.rival)) throw Fault{"'rival' names no rival of ours"};
        const long long players = Member(j, "players", ordered_json::value_t::number_integer).get<long long>();
        if (players != 1 && players != 2) throw Fault{"'players' is neither 1 nor 2"};
        r.players = static_cast<int>(players);
        r.seed = Text(j, "seed");
        r.daily = Text(j, "daily");
        r.quickTurns = Member(j, "quickTurns", ordered_json::value_t::boolean).get<bool>();
        r.started = Text(j, "started");
        r.result = Text(j, "result");
        for (const auto& [key, value] : Member(j, "settings", ordered_json::value_t::object).items()) {
            // Out of an int's range it would be read as some other number.
            const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT_MAX
                              : value.is_number_integer()
                                  ? value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX
                                  : false;
            if (!fits || key.size() > 100) throw Fault{"a setting is not a whole number"};
            r.settings[key] = value.get<int>();
        }
        int n = 0;
        for (const auto& rj : Member(j, "racks", ordered_json::value_t::array)) {
            ++n;
            if (!rj.is_object()) throw Fault{fmt::format("rack {} is not an object", n)};
            Rack rack;
            const long long level = Member(rj, "level", ordered_json::value_t::number_integer).get<long long>();
            if (level < 1 || level > 3) throw Fault{fmt::format("rack {}: 'level' is not 1, 2 or 3", n)};
            rack.level = static_cast<int>(level);
            rack.commitment = Text(rj, "commitment");
            rack.contents = Text(rj, "contents");
            rack.secret = Text(rj, "secret");
            r.racks.push_back(std::move(rack));
        }
        for (const auto& ij : Member(j, "inputs", ordered_json::value_t::array)) {
            if (!ij.is_object()) throw Fault{"an input is not an object"};
            Input in;
            in.t = Member(ij, "t", ordered_json::value_t::number_float).get<double>();
            if (!(in.t >= 0 && in.t < 1e6)) throw Fault{"an input's time is out of range"};
            if (!r.inputs.empty() && in.t < r.inputs.back().t) throw Fault{"the inputs are not in time order"};
            in.control = Text(ij, "control");
            if (in.control.empty() || in.control.size() > 200) throw Fault{"an input names no control"};
            r.inputs.push_back(std::move(in));
        }
        const ordered_json& dice = Member(j, "dice", ordered_json::value_t::object);
        r.rackDice = Draws(dice, "racks");
        r.rivalDice = Draws(dice, "rival");
        return r;
    } catch (const Fault& f) {
        error = f.what;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::string DuelRecord::ShareCode() const {
    if (daily.empty()) return "";
    return fmt::format("LS1-{}-{}-{}", rules, rival.empty() ? "none" : rival, daily);
}

std::optional<DuelRecord::Shared> DuelRecord::ReadShareCode(const std::string& code) {
    // LS1-<rules>-<rival or none>-YYYY-MM-DD
    if (code.rfind("LS1-", 0) != 0 || code.size() > 60) return std::nullopt;
    const size_t a = code.find('-', 4);
    const size_t b = a == std::string::npos ? a : code.find('-', a + 1);
    if (b == std::string::npos) return std::nullopt;
    Shared s{code.substr(4, a - 4), code.substr(a + 1, b - a - 1), code.substr(b + 1)};
    if (s.rival == "none") s.rival.clear();
    const RulesTable::Mode* mode = RulesTable::FindMode(s.rules);
    if (!mode) return std::nullopt;
    // A mode with a rival names one of ours; one without names none.
    if (mode->rules.rival.name.empty() ? !s.rival.empty() : !RulesTable::FindRival(s.rival)) return std::nullopt;
    if (s.daily.size() != 10) return std::nullopt;
    return s;
}

std::optional<DuelRecord> DuelRecord::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

DuelRecord::Check DuelRecord::Verify() const {
    Check c;
    for (size_t i = 0; i < racks.size(); ++i) {
        const Rack& r = racks[i];
        const int n = static_cast<int>(i) + 1;
        const char* why = nullptr;
        if (!IsHex(r.commitment, 64))
            why = "has no commitment";
        else if (r.secret.empty() && r.contents.empty())
            why = "was never revealed";
        else if (!IsRack(r.contents))
            why = "reveals no rack of 3 to 5 cups";
        else if (!RackCommit::WellFormedSecret(r.secret))
            why = "reveals no well-formed secret";
        else if (RackCommit::Commitment(r.contents, r.secret) != r.commitment)
            why = "does not match its commitment";
        if (why) {
            c.badRack = n;
            c.line = fmt::format("rack {} (level {}) {}", n, r.level, why);
            return c;
        }
    }
    if (racks.empty()) {
        c.line = "the record holds no rack";
        return c;
    }
    c.ok = true;
    c.line = fmt::format("{} racks verified against their commitments ({}{}, {})", racks.size(), rules,
                         daily.empty() ? "" : " daily " + daily, result.empty() ? "unfinished" : result);
    return c;
}
