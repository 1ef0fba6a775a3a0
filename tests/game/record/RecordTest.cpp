#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "game/record/DuelRecord.h"
#include "game/record/RackCommit.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Two racks, as the game writes them once revealed.
DuelRecord TwoRacks() {
    DuelRecord r;
    r.rules = "fair";
    r.rival = "steady";
    r.seed = "7";
    r.started = "2027-01-03T10:00:00Z";
    r.result = "lost, levels won 0";
    for (const char* contents : {"WPP", "PWWP"}) {
        DuelRecord::Rack rack;
        rack.level = 1;
        rack.contents = contents;
        rack.secret = RackCommit::NewSecret();
        rack.commitment = RackCommit::Commitment(rack.contents, rack.secret);
        r.racks.push_back(rack);
    }
    r.inputs = {{1.5, "GameCanvas/HUD/CupBtn1"}, {2.0, "GameCanvas/HUD/LoupeUI/Drink"}};
    r.rackDice = {0, 1, 1, 2};
    r.rivalDice = {1};
    return r;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// libsodium's SHA-256 gives the standard digests, and the commitment is the hash of
// "contents:secret", so anyone can check it with sha256sum.
TEST(RackCommit, StandardSha256AndTheCommitmentsForm) {
    EXPECT_EQ(RackCommit::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(RackCommit::Commitment("WPP", "00"), RackCommit::Sha256Hex("WPP:00"));
    EXPECT_EQ(RackCommit::ShortCode("ba7816bf8f01cfea"), "BA7816BF8F");
    const std::string a = RackCommit::NewSecret(), b = RackCommit::NewSecret();
    EXPECT_TRUE(RackCommit::WellFormedSecret(a)) << a;
    EXPECT_NE(a, b) << "every rack gets a fresh secret";
}

TEST(DuelRecord, WritesAndReadsBackEveryField) {
    const DuelRecord r = TwoRacks();
    std::string error;
    const auto back = DuelRecord::Parse(r.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), r.ToJson());
    EXPECT_EQ(back->racks[1].contents, "PWWP");
    EXPECT_EQ(back->inputs[1].control, "GameCanvas/HUD/LoupeUI/Drink");
    EXPECT_TRUE(back->Verify().ok) << back->Verify().line;
}

// Whatever is changed after the fact, the check names the first rack that no longer holds.
TEST(DuelRecord, ATamperedRackIsRefusedByNumber) {
    struct Case {
        const char* what;
        void (*tamper)(DuelRecord&);
        int badRack;
        const char* says;
    };
    const Case cases[] = {
        {"contents swapped", [](DuelRecord& r) { r.racks[1].contents = "WWPP"; }, 2, "does not match"},
        {"another secret", [](DuelRecord& r) { r.racks[0].secret = RackCommit::NewSecret(); }, 1, "does not match"},
        // Another hex digit, whatever the random secret made of it.
        {"commitment edited",
         [](DuelRecord& r) {
             char& c = r.racks[1].commitment[5];
             c = c == '0' ? '1' : '0';
         },
         2, "does not match"},
        {"never revealed", [](DuelRecord& r) { r.racks[0].contents = r.racks[0].secret = ""; }, 1, "never revealed"},
        {"not a rack", [](DuelRecord& r) { r.racks[0].contents = "WPX"; }, 1, "no rack"},
        {"short secret", [](DuelRecord& r) { r.racks[1].secret.pop_back(); }, 2, "no well-formed secret"},
        {"no commitment", [](DuelRecord& r) { r.racks[0].commitment.clear(); }, 1, "no commitment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelRecord r = TwoRacks();
        c.tamper(r);
        const DuelRecord::Check check = r.Verify();
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.badRack, c.badRack);
        EXPECT_NE(check.line.find("rack " + std::to_string(c.badRack) + " (level 1)"), std::string::npos) << check.line;
        EXPECT_NE(check.line.find(c.says), std::string::npos) << check.line;
    }
}

TEST(DuelRecord, RefusesWhatIsNotARecord) {
    const std::string good = TwoRacks().ToJson();
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"game\": \"Last Sip\"", "not a JSON object"},
        {edit("\"Last Sip\"", "\"Other\""), "not a Last Sip record"},
        {edit("\"version\": 1", "\"version\": 9"), "version"},
        {edit("\"fair\"", "\"chaos\""), "'rules'"},
        {edit("\"steady\"", "\"nobody\""), "'rival'"},
        {edit("\"players\": 1", "\"players\": 3"), "'players'"},
        {edit("\"t\": 1.5", "\"t\": 2.5"), "time order"},
        {edit("\"t\": 1.5", "\"t\": -1"), "out of range"},
        {edit("\"level\": 1", "\"level\": 4"), "'level'"},
        {edit("\"rival\": [\n   1", "\"rival\": [\n   -1"), "small whole number"},
        {edit("\"result\"", "\"outcome\""), "'result' is missing"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(says);
        std::string error;
        EXPECT_FALSE(DuelRecord::Parse(text, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// The program's own check: exit 0 and one summary line for a game it recorded, exit 1
// naming the rack for the same record with one rack's contents changed.
TEST(DuelRecordProgram, VerifiesARecordedGameAndRefusesATamperedOne) {
    TempDir dir;
    const auto record = dir.path() / "game.json";
    {
        GameProcess game({"--headless", "--autoplay", "--seed", "3", "--rules", "fair", "--data-dir",
                          (dir.path() / "data").string(), "--record", record.string()},
                         dir.path() / "play.log");
        ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.Output();
    }
    {
        GameProcess verify({"--verify", record.string()}, dir.path() / "verify.log");
        EXPECT_EQ(verify.Wait(std::chrono::seconds(10)), 0) << verify.Output();
        EXPECT_NE(verify.Output().find("racks verified against their commitments (fair, lost, levels won 1)"),
                  std::string::npos)
            << verify.Output();
    }
    // The data folder keeps the same record.
    const auto kept = dir.path() / "data" / "records";
    ASSERT_TRUE(std::filesystem::is_directory(kept));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1);

    std::string text = Slurp(record);
    const size_t at = text.find("\"contents\": \"", text.find("\"contents\": \"") + 1);
    ASSERT_NE(at, std::string::npos);
    char& cup = text[at + 13];
    cup = cup == 'P' ? 'W' : 'P';
    const auto tampered = dir.path() / "tampered.json";
    std::ofstream(tampered, std::ios::binary) << text;
    GameProcess verify({"--verify", tampered.string()}, dir.path() / "tampered.log");
    EXPECT_EQ(verify.Wait(std::chrono::seconds(10)), 1 << 8) << verify.Output();
    EXPECT_NE(verify.Output().find("rack 2 (level 1) does not match its commitment"), std::string::npos)
        << verify.Output();
}

// A replay that goes otherwise than the record fails: here the record claims another end.
TEST(DuelRecordProgram, AReplayEndingOtherwiseFails) {
    TempDir dir;
    std::string text = Slurp(std::filesystem::path(LASTSIP_TESTS_DIR) / "records" / "classic-seed3.json");
    const std::string from = "\"result\": \"lost, levels won 1\"";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the kept record's result changed; update this test";
    text.replace(at, from.size(), "\"result\": \"won, levels won 2\"");
    const auto edited = dir.path() / "edited.json";
    std::ofstream(edited, std::ios::binary) << text;
    GameProcess replay({"--headless", "--replay", edited.string()}, dir.path() / "replay.log");
    EXPECT_EQ(replay.Wait(std::chrono::seconds(60)), 1 << 8) << replay.Output();
    EXPECT_NE(replay.Output().find("[replay] game over: lost, levels won 1"), std::string::npos);
    EXPECT_NE(replay.Output().find("the record ended \"won, levels won 2\""), std::string::npos) << replay.Output();
}

// A daily game's code names its day, a seeded game's its seed (and two players); a game
// from the clock has none. Each reads back as what it names, whatever its case or blanks.
TEST(DuelRecord, ShareCodesReadBackAsTheGameTheyName) {
    struct Case {
        const char* rules;
        const char* rival;
        int players;
        const char* seed;
        const char* daily;
        const char* code;
    };
    const Case cases[] = {
        {"fair", "steady", 1, "", "2026-12-24", "LS1-fair-steady-2026-12-24"},
        {"fair", "gambler", 1, "7", "", "LS1-fair-gambler-S7"},
        {"classic", "", 2, "18446744073709551615", "", "LS1-classic-none-S18446744073709551615-P2"},
        {"fair", "cautious", 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DuelRecord r;
        r.rules = c.rules;
        r.rival = c.rival;
        r.players = c.players;
        r.seed = c.seed;
        r.daily = c.daily;
        EXPECT_EQ(r.ShareCode(), c.code);
        if (!*c.code) continue;
        for (std::string pasted : {std::string(c.code), "  " + std::string(c.code) + "\n"}) {
            for (char& ch : pasted) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            std::string why;
            const auto shared = DuelRecord::ReadShareCode(pasted, why);
            ASSERT_TRUE(shared) << pasted << ": " << why;
            EXPECT_EQ(shared->rules, c.rules);
            EXPECT_EQ(shared->rival, c.rival);
            EXPECT_EQ(shared->seed, c.seed);
            EXPECT_EQ(shared->daily, c.daily);
            EXPECT_EQ(shared->players, c.players);
        }
    }
}

TEST(DuelRecord, AMalformedShareCodeIsRefusedSayingWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "begins with LS1-"},
        {"LS2-fair-steady-S7", "begins with LS1-"},
        {"LS1-fair-steady", "with dashes between"},
        {"LS1-hard-steady-S7", "'hard' names no rule mode"},
        {"LS1-fair-nobody-S7", "'nobody' names no rival"},
        {"LS1-fair-none-S7", "'none' names no rival"},
        {"LS1-classic-steady-S7", "has no rival"},
        {"LS1-fair-steady-7", "a day (YYYY-MM-DD) or a seed"},
        {"LS1-fair-steady-S", "a day (YYYY-MM-DD) or a seed"},
        {"LS1-fair-steady-S-7", "a day (YYYY-MM-DD) or a seed"},
        {"LS1-fair-steady-S7x", "a day (YYYY-MM-DD) or a seed"},
        {"LS1-fair-steady-2026-12", "a day (YYYY-MM-DD) or a seed"},
        {"LS1-fair-steady-S18446744073709551616", "past 18446744073709551615"},
        {"LS1-fair-steady-S7-P3", "only -P2"},
        {"LS1-fair-steady-S7-P2-P2", "only -P2"},
        {"LS1-fair-steady-S1111111111111111111111111111111111111111111111111111111111111111111111111", "too long"},
    };
    for (const auto& [code, says] : cases) {
        SCOPED_TRACE(code);
        std::string why;
        EXPECT_FALSE(DuelRecord::ReadShareCode(code, why));
        EXPECT_NE(why.find(says), std::string::npos) << why;
    }
}

// A seeded game's code plays its racks again: the same seed, rules, rival and players.
TEST(DuelRecordProgram, ASeededGamesCodePlaysTheSameRacks) {
    const std::vector<std::vector<std::string>> games = {
        {"--seed", "5", "--rules", "fair", "--rival", "steady"},
        {"--seed", "4", "--rules", "classic", "--players", "2"},
    };
    for (const auto& args : games) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        TempDir dir;
        auto play = [&](std::vector<std::string> how, const std::string& name) {
            const auto file = dir.path() / (name + ".json");
            how.insert(how.end(), {"--headless", "--autoplay", "--data-dir", (dir.path() / name).string(), "--record",
                                   file.string()});
            GameProcess game(how, dir.path() / (name + ".log"));
            EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.Output();
            std::string why;
            auto record = DuelRecord::Load(file.string(), why);
            EXPECT_TRUE(record) << why;
            return record ? *record : DuelRecord{};
        };
        const DuelRecord first = play(args, "first");
        const std::string code = first.ShareCode();
        ASSERT_FALSE(code.empty());
        const DuelRecord again = play({"--share", code}, "again");
        EXPECT_EQ(again.ShareCode(), code);
        ASSERT_EQ(again.racks.size(), first.racks.size());
        ASSERT_GT(first.racks.size(), 3u);
        for (size_t i = 0; i < first.racks.size(); ++i)
            EXPECT_EQ(again.racks[i].contents, first.racks[i].contents) << i;
        EXPECT_EQ(again.result, first.result);
    }
}

// A game left midway keeps its last rack's secret when that rack was not judged: the racks
// before it verify, and nothing else may stand unrevealed.
TEST(DuelRecord, AnUnfinishedRecordVerifiesTheRacksJudgedBeforeTheLeaving) {
    struct Case {
        const char* what;
        void (*edit)(DuelRecord&);
        bool ok;
        const char* says;
    };
    const auto open = [](DuelRecord& r, size_t i) { r.racks[i].contents = r.racks[i].secret = ""; };
    const Case cases[] = {
        {"left in its last rack", [](DuelRecord&) {}, true,
         "1 racks verified against their commitments, the last left"},
        {"left between racks", [](DuelRecord& r) { r.racks[1] = r.racks[0]; }, true, "2 racks verified"},
        {"finished with a rack unrevealed", [](DuelRecord& r) { r.result = "lost, levels won 0"; }, false,
         "rack 2 (level 1) was never revealed"},
        {"an earlier rack unrevealed", [](DuelRecord& r) { std::swap(r.racks[0], r.racks[1]); }, false,
         "rack 1 (level 1) was never revealed"},
        {"the open rack without its commitment", [](DuelRecord& r) { r.racks[1].commitment.clear(); }, false,
         "rack 2 (level 1) has no commitment"},
        {"a judged rack tampered", [](DuelRecord& r) { r.racks[0].contents = "PWW"; }, false,
         "rack 1 (level 1) does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelRecord r = TwoRacks();
        r.result = "unfinished at level 1";
        r.stoppedAt = 12.5;
        open(r, 1);
        c.edit(r);
        std::string error;
        const auto back = DuelRecord::Parse(r.ToJson(), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->stoppedAt, r.Unfinished() ? 12.5 : 0.0);
        const DuelRecord::Check check = back->Verify();
        EXPECT_EQ(check.ok, c.ok) << check.line;
        EXPECT_NE(check.line.find(c.says), std::string::npos) << check.line;
    }
    DuelRecord r = TwoRacks();
    r.result = "unfinished at level 1";
    std::string text = r.ToJson(), error;
    text.erase(text.find("\"stoppedAt\""), std::string("\"stoppedAt\": 0.0,").size());
    EXPECT_FALSE(DuelRecord::Parse(text, error)) << text;
    EXPECT_NE(error.find("'stoppedAt' is missing"), std::string::npos) << error;
}

// A game left midway, from the pause's way back to the menu or by the program's quit (its
// window closed), leaves its record in the data folder: it verifies the racks judged so far
// and replays to where the game was left, saying so.
TEST(DuelRecordProgram, AGameLeftMidwayIsKeptVerifiedAndReplayedToItsStop) {
    const std::vector<std::vector<std::string>> ways = {
        {"--scene", "Game", "--tap", "StartBtn", "--tap", "CupBtn1", "--tap", "Drink", "--tap", "Setting", "--tap",
         "Menu", "--frames", "3000"},
        {"--autoplay", "--rules", "fair", "--frames", "9000"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way[1]);
        TempDir dir;
        std::vector<std::string> args = {"--headless", "--seed", "3", "--data-dir", (dir.path() / "data").string()};
        args.insert(args.end(), way.begin(), way.end());
        {
            GameProcess game(args, dir.path() / "play.log");
            ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.Output();
        }
        std::vector<std::filesystem::path> kept;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "data" / "records")) kept.push_back(e);
        ASSERT_EQ(kept.size(), 1u);
        std::string why;
        const auto record = DuelRecord::Load(kept[0].string(), why);
        ASSERT_TRUE(record) << why;
        EXPECT_TRUE(record->Unfinished()) << record->result;
        EXPECT_GT(record->stoppedAt, 0.0);
        ASSERT_FALSE(record->racks.empty());
        EXPECT_TRUE(record->racks.back().secret.empty()) << "the rack in play keeps its secret";
        {
            GameProcess verify({"--verify", kept[0].string()}, dir.path() / "verify.log");
            EXPECT_EQ(verify.Wait(std::chrono::seconds(10)), 0) << verify.Output();
            EXPECT_NE(verify.Output().find("the last left unjudged and unrevealed"), std::string::npos)
                << verify.Output();
        }
        GameProcess replay({"--headless", "--replay", kept[0].string()}, dir.path() / "replay.log");
        EXPECT_EQ(replay.Wait(std::chrono::seconds(60)), 0) << replay.Output();
        EXPECT_NE(replay.Output().find("[replay] the record stops here: the game was left " + record->result),
                  std::string::npos)
            << replay.Output();
    }
}
