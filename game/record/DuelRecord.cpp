/*
 * Turns a recorded game into JSON and back, checks its racks, and writes and reads share codes.
 * Load hands a file's bytes to Parse, whose helpers throw a Fault at the first bad member; Parse
 * catches it and returns its text as the error. Verify works in two stages: it holds each revealed
 * rack against its own commitment, then CheckSource deals the racks again from the day or the game
 * seed and compares them.
 */
#include "game/record/DuelRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/duel/RackDraw.h"
#include "game/duel/RackStream.h"
#include "game/duel/RulesTable.h"
#include "game/record/RackCommit.h"

using nlohmann::ordered_json;

namespace {

// A record is small; one far past this is not ours.
constexpr size_t kMaxBytes = 4u << 20;

// Verify compares commitments as plain text, so only the lower-case spelling passes.
bool IsHex(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// One letter a cup, P for poison and W for the rest, as CheckSource spells the racks it deals. PWW
// passes; PW is too short.
bool IsRack(const std::string& s) {
    if (s.size() < 3 || s.size() > 5) return false;
    for (char c : s)
        if (c != 'P' && c != 'W') return false;
    return true;
}

// A game seed as codes write it: 8 to 16 lower-case hex digits.
bool GameSeedText(std::string_view s) {
    // ReadShareCode lowers a code's case before it asks, so A-F typed there gets through; a
    // record's own game seed must already be in lower case.
    if (s.size() < 8 || s.size() > 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Not derived from std::exception, so it needs the catch of its own in Parse. Member, Text and
// Draws must be called inside such a try.
struct Fault {
    std::string what;
};

// The reference points into `j` and is valid only as long as that document.
const ordered_json& Member(const ordered_json& j, const char* name, ordered_json::value_t type) {
    const auto it = j.find(name);
    if (it == j.end()) throw Fault{fmt::format("'{}' is missing", name)};
    // An exact type match would be too strict for numbers. The parser stores 5 as unsigned, which
    // is not number_integer, and a time written as 2 is no float. So an integer may be signed or
    // unsigned, and a float may be any number, but 2.0 is not taken for an integer.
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
        // The type is tested first, so that a text here gets this message and not the JSON
        // library's. The range is tested before the value is narrowed to an int: 1000 passes, 1001
        // does not.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
            throw Fault{fmt::format("'{}' holds something other than a small whole number", name)};
        out.push_back(v.get<int>());
    }
    return out;
}

}  // namespace

// Members are written in the order they are set. Parse insists on them all but gameSeed, and asks
// for stoppedAt under the same Unfinished() test, so a member renamed or dropped here must change
// there too.
std::string DuelRecord::ToJson() const {
    ordered_json j;
    j["game"] = "Last Sip";
    j["version"] = kVersion;
    j["rules"] = rules;
    j["rival"] = rival;
    j["players"] = players;
    j["seed"] = seed;
    j["gameSeed"] = gameSeed;
    j["daily"] = daily;
    j["quickTurns"] = quickTurns;
    j["started"] = started;
    j["result"] = result;
    // Rounded to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    if (Unfinished()) j["stoppedAt"] = std::round(stoppedAt * 1000.0) / 1000.0;
    // Created empty before it is filled, as are the racks and inputs, so that a record with none
    // still writes the member Parse requires.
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
    // With exceptions turned off, a syntax error comes back as a discarded value. A text such as
    // [] parses but is no object, and gets the same message.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        // Returned only once everything has passed, so the caller never gets a half-read record.
        DuelRecord r;
        if (Text(j, "game") != "Last Sip") throw Fault{"not a Last Sip record"};
        if (Member(j, "version", ordered_json::value_t::number_integer).get<long long>() != kVersion)
            throw Fault{fmt::format("only version {} records are read", kVersion)};
        r.rules = Text(j, "rules");
        if (!RulesTable::FindMode(r.rules)) throw Fault{"'rules' names no rule mode of ours"};
        r.rival = Text(j, "rival");
        if (!r.rival.empty() && !RulesTable::FindRival(r.rival)) throw Fault{"'rival' names no rival of ours"};
        // Compared before it is narrowed, since 4294967297 cut to an int would usually become 1
        // and pass.
        const long long players = Member(j, "players", ordered_json::value_t::number_integer).get<long long>();
        if (players != 1 && players != 2) throw Fault{"'players' is neither 1 nor 2"};
        r.players = static_cast<int>(players);
        r.seed = Text(j, "seed");
        // Not in the records written before games had seeds of their own.
        if (j.contains("gameSeed")) {
            r.gameSeed = Text(j, "gameSeed");
            if (!r.gameSeed.empty() && !GameSeedText(r.gameSeed)) throw Fault{"'gameSeed' is not 8 to 16 hex digits"};
        }
        r.daily = Text(j, "daily");
        r.quickTurns = Member(j, "quickTurns", ordered_json::value_t::boolean).get<bool>();
        r.started = Text(j, "started");
        r.result = Text(j, "result");
        if (r.Unfinished()) {
            r.stoppedAt = Member(j, "stoppedAt", ordered_json::value_t::number_float).get<double>();
            if (!(r.stoppedAt >= 0 && r.stoppedAt < 1e6)) throw Fault{"'stoppedAt' is out of range"};
        }
        for (const auto& [key, value] : Member(j, "settings", ordered_json::value_t::object).items()) {
            // Out of an int's range it would be read as some other number.
            const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT_MAX
                              : value.is_number_integer()
                                  ? value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX
                                  : false;
            // A key of over 100 characters is refused with the same message. The largest value
            // that passes is 2147483647, so get<int> below is exact.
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
            // Only read as texts here. Whether they are well formed is left to Verify, because a
            // rack that was never judged has empty contents and an empty secret.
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
            // Equal times are allowed, as rounding can bring two inputs together: 1.2001 and
            // 1.2004 are both written as 1.2.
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

// The day goes before the game seed, and that before the seed. Classic rules with no rival, seed
// 42 and two players give LS1-classic-none-S42-P2. A day's code carries no -P2. With none of the
// three there is nothing to deal from, and the code is empty.
std::string DuelRecord::ShareCode() const {
    const std::string head = fmt::format("LS1-{}-{}-", rules, rival.empty() ? "none" : rival);
    if (!daily.empty()) return head + daily;
    const std::string two = players == 2 ? "-P2" : "";
    if (!gameSeed.empty()) return head + "G" + gameSeed + two;
    if (seed.empty()) return "";
    return head + "S" + seed + two;
}

namespace {

bool Digits(std::string_view s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<DuelRecord::Shared> DuelRecord::ReadShareCode(const std::string& code, std::string& why) {
    // LS1-<rules>-<rival or none>-YYYY-MM-DD, or -G<game seed> or -S<seed>, and perhaps -P2.
    std::string text = code;
    // Takes an unsigned char because std::isspace is undefined for the negative values a plain
    // char may hold in non-ASCII text. The cast before std::tolower is there for the same reason.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.size() > 80) {
        why = "it is too long to be a share code";
        return std::nullopt;
    }
    if (text.rfind("ls1-", 0) != 0) {
        why = "a share code begins with LS1-";
        return std::nullopt;
    }
    std::vector<std::string> parts;
    // Starts just past the ls1- prefix: ls1-classic-none-s42-p2 splits into classic, none, s42 and
    // p2. Empty pieces are kept, and a rule or rival name with a dash in it would come apart here.
    for (size_t from = 4;;) {
        const size_t dash = text.find('-', from);
        parts.push_back(text.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    // Three parts at least also mean that rest[0] below exists.
    if (parts.size() < 3) {
        why = "it names the rules, the rival (or none) and a day or a seed, with dashes between";
        return std::nullopt;
    }
    Shared s;
    s.rules = parts[0];
    s.rival = parts[1] == "none" ? "" : parts[1];
    const RulesTable::Mode* mode = RulesTable::FindMode(s.rules);
    if (!mode) {
        why = "'" + parts[0] + "' names no rule mode of ours";
        return std::nullopt;
    }
    // A mode with a rival names one of ours; one without names none.
    if (mode->rules.rival.name.empty() ? !s.rival.empty() : !RulesTable::FindRival(s.rival)) {
        why = mode->rules.rival.name.empty() ? "'" + s.rules + "' has no rival: the code says none there"
                                             : "'" + parts[1] + "' names no rival of ours";
        return std::nullopt;
    }
    const std::vector<std::string> rest(parts.begin() + 2, parts.end());
    // Only the shape is checked, so a month of 13 gets through; SharedGame::Play asks
    // DailyChallenge::ValidDate before it uses the day. Exactly three pieces are wanted, so a day
    // followed by -P2 is refused further down.
    if (rest.size() == 3 && Digits(rest[0], 4) && Digits(rest[1], 2) && Digits(rest[2], 2)) {
        s.daily = rest[0] + "-" + rest[1] + "-" + rest[2];
        return s;
    }
    if (rest[0].size() > 1 && rest[0][0] == 'g') {
        if (!GameSeedText(std::string_view(rest[0]).substr(1))) {
            why = "its game seed is not 8 to 16 digits 0-9 and A-F";
            return std::nullopt;
        }
        s.gameSeed = rest[0].substr(1);
    } else {
        // Serves only to show that the number fits 64 bits, as the code keeps the digits as text.
        // from_chars reports an overflow through `ec`: 18446744073709551615 passes and one more
        // fails.
        uint64_t value = 0;
        const std::string& seed = rest[0];
        const char* end = seed.data() + seed.size();
        const bool number =
            seed.size() > 1 && seed[0] == 's' && Digits(std::string_view(seed).substr(1), seed.size() - 1);
        const auto read = number ? std::from_chars(seed.data() + 1, end, value) : std::from_chars_result{};
        if (!number || read.ec != std::errc{} || read.ptr != end) {
            why = number ? "its seed is past 18446744073709551615"
                         : "after the rival comes a day (YYYY-MM-DD) or a seed (G or S and its digits)";
            return std::nullopt;
        }
        s.seed = seed.substr(1);
    }
    if (rest.size() == 2 && rest[1] == "p2") {
        s.players = 2;
    } else if (rest.size() != 1) {
        why = "after the seed only -P2 (two players) may follow";
        return std::nullopt;
    }
    return s;
}

std::optional<DuelRecord> DuelRecord::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // No further than one byte past a record's limit: a huge file or an endless stream
    // (a device, a pipe) was once read whole, until memory ran out.
    std::string text(kMaxBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, which is expected; gcount tells
    // how much was read. A file that fills all 4194305 bytes is one past the limit, and Parse
    // refuses it by its size.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text, error);
}

DuelRecord::Check DuelRecord::Verify() const {
    Check c;
    // A game left midway keeps its last rack's secret if that rack was not judged: its
    // commitment alone is there, and the racks before it are checked.
    const bool lastOpen =
        Unfinished() && !racks.empty() && racks.back().contents.empty() && racks.back().secret.empty();
    // With three racks and the last one open, this is 2, and the closing line speaks of 2 racks
    // verified.
    const size_t checked = racks.size() - (lastOpen ? 1 : 0);
    for (size_t i = 0; i < racks.size(); ++i) {
        const Rack& r = racks[i];
        const int n = static_cast<int>(i) + 1;
        // The order of the tests matters. Even an open last rack must show a well-formed
        // commitment before the loop ends at it, an unrevealed rack gets its own message ahead of
        // the shape tests, and the commitment is worked out only from contents and a secret
        // already found well formed.
        const char* why = nullptr;
        if (!IsHex(r.commitment, 64))
            why = "has no commitment";
        else if (i >= checked)
            break;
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
    // An unfinished game may have stopped before its first rack, so only a finished one must hold
    // any.
    if (racks.empty() && !Unfinished()) {
        c.line = "the record holds no rack";
        return c;
    }
    // A matching commitment shows that contents and secret belong together, not where the rack
    // came from. This runs after the loop, so a rack that fails by itself is reported first.
    if (Check source = CheckSource(); !source.ok) return source;
    c.ok = true;
    const std::string dealt = !daily.empty()      ? ", dealt as the day deals them"
                              : !gameSeed.empty() ? ", dealt as its game seed deals them"
                                                  : "";
    c.line = fmt::format("{} racks verified against their commitments{}{} ({}{}, {})", checked,
                         lastOpen ? ", the last left unjudged and unrevealed" : "", dealt, rules,
                         daily.empty() ? "" : " daily " + daily, result.empty() ? "unfinished" : result);
    return c;
}

DuelRecord::Check DuelRecord::CheckSource() const {
    Check c;
    c.ok = true;
    const std::string& key = daily.empty() ? gameSeed : daily;
    // With neither a day nor a game seed there is nothing to deal again from, and the record
    // passes this stage.
    if (key.empty()) return c;
    const std::string source = daily.empty() ? "game seed " + gameSeed : daily;
    // Each level's racks come one after another from that level's stream.
    std::map<int, RackStream> streams;
    // Where the next rack's draws begin in rackDice, counted over all levels. If the first rack
    // takes 4 draws and the second 5, the second is compared with entries 4 to 8 and the third
    // starts at 9.
    size_t at = 0;
    for (size_t i = 0; i < racks.size(); ++i) {
        const Rack& r = racks[i];
        const int level = r.level - 1;
        const RulesTable::Level* row = RulesTable::LevelAt(level);
        if (!row) continue;
        // Made once for a level and kept, because its later racks go on from where the stream
        // stopped. A new stream for each rack would start over.
        if (!streams.count(level)) streams.emplace(level, RackStream(key, level));
        RackStream& stream = streams.at(level);
        // Deal asks for its numbers through the callback, which notes each one, so a single pass
        // gives both the rack and the dice to compare.
        std::vector<int> draws;
        std::string contents;
        for (bool poison : RackDraw::Deal(*row, [&](int lo, int hi) {
                               draws.push_back(stream.Range(lo, hi));
                               return draws.back();
                           }).poison)
            contents += poison ? 'P' : 'W';
        // Depends on the rack's place in the whole game, not within its level.
        const std::string secret = daily.empty() ? "" : RackCommit::DailySecret(daily, level, static_cast<int>(i));
        const bool open = r.contents.empty() && r.secret.empty();
        // Each phrase is completed by the message below, as in: rack 2 (level 1) is not the rack
        // that the source deals. An open rack shows no contents, so a daily one is held to its
        // commitment, and one from a game seed to its dice alone. The size test must come before
        // std::equal, which would otherwise read past the end of rackDice.
        const char* why = nullptr;
        if (!open && r.contents != contents)
            why = "is not the rack";
        else if (!daily.empty() && !open && r.secret != secret)
            why = "does not carry the secret";
        else if (!daily.empty() && open && r.commitment != RackCommit::Commitment(contents, secret))
            why = "is not committed to the rack";
        else if (rackDice.size() < at + draws.size() ||
                 !std::equal(draws.begin(), draws.end(), rackDice.begin() + static_cast<std::ptrdiff_t>(at)))
            why = "was not dealt by the dice";
        if (why) {
            c.ok = false;
            c.badRack = static_cast<int>(i) + 1;
            c.line = fmt::format("rack {} (level {}) {} that {} deals", i + 1, r.level, why, source);
            return c;
        }
        at += draws.size();
    }
    // Draws left over count as a mismatch: 12 recorded against 9 dealt leaves 3. The subtraction
    // cannot wrap, since each rack made sure there were enough draws before `at` moved on.
    if (at != rackDice.size()) {
        c.ok = false;
        c.line =
            fmt::format("the record's rack dice hold {} draws that {} does not deal", rackDice.size() - at, source);
    }
    return c;
}
