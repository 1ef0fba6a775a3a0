#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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
        // Past an int's range a setting once read as another number (2^32 + 1 as 1).
        {edit("\"settings\": {}", "\"settings\": {\"LastSip.HelpSeen\": 4294967297}"), "a setting"},
        {edit("\"settings\": {}", "\"settings\": {\"LastSip.HelpSeen\": 18446744073709551615}"), "a setting"},
        {edit("\"settings\": {}", "\"settings\": {\"LastSip.HelpSeen\": -2147483649}"), "a setting"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(says);
        std::string error;
        EXPECT_FALSE(DuelRecord::Parse(text, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// A record is read no further than its size limit: a huge file or an endless stream (a
// device, a pipe) was once read whole, until memory ran out.
TEST(DuelRecord, IsReadNoFurtherThanItsLimit) {
    TempDir dir;
    const auto fifo = dir.path() / "endless";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    constexpr size_t kOffered = 64u << 20;  // far past a record's limit
    std::atomic<size_t> written{0};
    std::thread writer([&] {
        // A write the reader has left fails instead of ending the test.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::vector<char> block(1 << 16, ' ');
        while (fd >= 0 && written < kOffered) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        if (fd >= 0) ::close(fd);
    });
    std::string error;
    EXPECT_FALSE(DuelRecord::Load(fifo.string(), error));
    writer.join();
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_LT(written.load(), kOffered) << "the whole stream was read";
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

// A record that does not hold the whole game fails its replay, with the reason, and never
// leaves it waiting: each case once replayed as a success or ran for ever.
TEST(DuelRecordProgram, AReplayOfARecordThatDoesNotHoldTheGameFails) {
    std::string error;
    const auto kept =
        DuelRecord::Parse(Slurp(std::filesystem::path(LASTSIP_TESTS_DIR) / "records" / "classic-seed3.json"), error);
    ASSERT_TRUE(kept) << error;
    ASSERT_EQ(kept->racks.size(), 8u) << "the kept record changed; update this test";
    ASSERT_EQ(kept->inputs.size(), 37u);
    ASSERT_EQ(kept->inputs[11].control, "GameManager/UiManager/LevelUpUI(Clone)/Panel/Continue");
    const struct {
        const char* name;
        std::function<void(DuelRecord&)> edit;
        const char* says;
    } cases[] = {
        {"no racks", [](DuelRecord& r) { r.racks.clear(); }, "the game rolled 8 racks, the record holds 0"},
        {"the last rack left out", [](DuelRecord& r) { r.racks.pop_back(); },
         "the game rolled 8 racks, the record holds 7"},
        {"an input after the end",
         [](DuelRecord& r) {
             r.inputs.push_back({300.0, "GameCanvas/HUD/CupBtn1"});
         },
         "input 38 (GameCanvas/HUD/CupBtn1) was never pressed: the game ended first"},
        // The player's last turn: the game waits for a choice that never comes.
        {"the last turn left out", [](DuelRecord& r) { r.inputs.resize(35); },
         "the record's inputs ran out before the game ended"},
        // The level won holds the game clock until Continue, so the next input never shows.
        {"the level won's Continue left out", [](DuelRecord& r) { r.inputs.erase(r.inputs.begin() + 11); },
         "input 12 (GameCanvas/HUD/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        DuelRecord record = *kept;
        c.edit(record);
        const auto edited = dir.path() / "edited.json";
        std::ofstream(edited, std::ios::binary) << record.ToJson();
        GameProcess replay({"--headless", "--replay", edited.string()}, dir.path() / "replay.log");
        EXPECT_EQ(replay.Wait(std::chrono::seconds(60)), 1 << 8) << replay.Output();
        EXPECT_NE(replay.Output().find(c.says), std::string::npos) << replay.Output();
    }
}

// A daily game's code names its day, a seeded game's its seed (and two players); a game
// from the clock has none. Each reads back as what it names, whatever its case or blanks.
TEST(DuelRecord, ShareCodesReadBackAsTheGameTheyName) {
    struct Case {
        const char* rules;
        const char* rival;
        int players;
        const char* seed;
        const char* gameSeed;
        const char* daily;
        const char* code;
    };
    const Case cases[] = {
        {"fair", "steady", 1, "", "", "2026-12-24", "LS1-fair-steady-2026-12-24"},
        {"fair", "gambler", 1, "7", "", "", "LS1-fair-gambler-S7"},
        {"classic", "", 2, "18446744073709551615", "", "", "LS1-classic-none-S18446744073709551615-P2"},
        // A game's own seed wins over the run's: it deals the racks.
        {"fair", "steady", 1, "3", "3f9a0c21b7e4", "", "LS1-fair-steady-G3f9a0c21b7e4"},
        {"classic", "", 2, "", "0123456789abcdef", "", "LS1-classic-none-G0123456789abcdef-P2"},
        {"fair", "cautious", 1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DuelRecord r;
        r.rules = c.rules;
        r.rival = c.rival;
        r.players = c.players;
        r.seed = c.seed;
        r.gameSeed = c.gameSeed;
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
            EXPECT_EQ(shared->seed, *c.gameSeed ? "" : c.seed);
            EXPECT_EQ(shared->gameSeed, c.gameSeed);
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
        {"LS1-fair-steady-G0123456", "not 8 to 16 digits"},
        {"LS1-fair-steady-G0123456789abcdef0", "not 8 to 16 digits"},
        {"LS1-fair-steady-G0123456789abcdeg", "not 8 to 16 digits"},
        {"LS1-fair-steady-G0123456789ab-P3", "only -P2"},
        {"LS1-fair-steady-S1111111111111111111111111111111111111111111111111111111111111111111111111", "too long"},
    };
    for (const auto& [code, says] : cases) {
        SCOPED_TRACE(code);
        std::string why;
        EXPECT_FALSE(DuelRecord::ReadShareCode(code, why));
        EXPECT_NE(why.find(says), std::string::npos) << why;
    }
}

// A game for two ends its record with the seat that won and the levels each won, and its
// replay ends the same.
TEST(DuelRecordProgram, AGameForTwoIsRecordedAndReplayedToItsEnd) {
    TempDir dir;
    const auto file = dir.path() / "two.json";
    {
        GameProcess game({"--headless", "--autoplay", "--players", "2", "--seed", "2", "--data-dir",
                          (dir.path() / "data").string(), "--record", file.string()},
                         dir.path() / "play.log");
        ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.Output();
    }
    std::string why;
    const auto record = DuelRecord::Load(file.string(), why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->players, 2);
    EXPECT_EQ(record->result.rfind("player ", 0), 0u) << record->result;
    EXPECT_NE(record->result.find(", levels "), std::string::npos) << record->result;
    GameProcess replay({"--headless", "--replay", file.string()}, dir.path() / "replay.log");
    EXPECT_EQ(replay.Wait(std::chrono::seconds(60)), 0) << replay.Output();
    EXPECT_NE(replay.Output().find("[replay] game over: " + record->result), std::string::npos) << replay.Output();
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

// A game with no --seed gets a seed of its own, and its code deals the same racks whatever
// the play: here the same code played with the rival and the bot on two other seeds.
TEST(DuelRecordProgram, AGameSeedsCodeDealsTheSameRacksWhateverThePlay) {
    TempDir dir;
    auto play = [&](std::vector<std::string> how, const std::string& name) {
        const auto file = dir.path() / (name + ".json");
        how.insert(how.end(),
                   {"--headless", "--autoplay", "--data-dir", (dir.path() / name).string(), "--record", file.string()});
        GameProcess game(how, dir.path() / (name + ".log"));
        EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.Output();
        std::string why;
        auto record = DuelRecord::Load(file.string(), why);
        EXPECT_TRUE(record) << why;
        return record ? *record : DuelRecord{};
    };
    const DuelRecord fresh = play({"--rules", "fair"}, "fresh");
    ASSERT_EQ(fresh.gameSeed.size(), 12u) << fresh.ToJson();
    EXPECT_EQ(fresh.ShareCode(), "LS1-fair-steady-G" + fresh.gameSeed);
    // Each level's racks, as far as both games went in it, are the same racks.
    const auto sameRacks = [](const DuelRecord& x, const DuelRecord& y) {
        size_t compared = 0;
        for (int level = 1; level <= 3; ++level) {
            std::vector<std::string> a, b;
            for (const auto& r : x.racks)
                if (r.level == level) a.push_back(r.contents);
            for (const auto& r : y.racks)
                if (r.level == level) b.push_back(r.contents);
            for (size_t i = 0; i < std::min(a.size(), b.size()); ++i, ++compared)
                EXPECT_EQ(a[i], b[i]) << "level " << level << " rack " << i + 1;
        }
        return compared;
    };
    // The fresh game's own code, played otherwise: how far each goes is chance.
    for (const char* seed : {"1", "2"}) {
        const DuelRecord again = play({"--share", fresh.ShareCode(), "--seed", seed}, std::string("again") + seed);
        EXPECT_EQ(again.ShareCode(), fresh.ShareCode());
        sameRacks(fresh, again);
        EXPECT_TRUE(again.Verify().ok) << again.Verify().line;
    }
    // A fixed code, so that the games surely go past the first rack (the first was the same
    // before racks had a stream of their own).
    const std::string code = "LS1-fair-steady-G0123456789ab";
    const DuelRecord one = play({"--share", code, "--seed", "1"}, "one");
    const DuelRecord two = play({"--share", code, "--seed", "2"}, "two");
    EXPECT_NE(one.rivalDice, two.rivalDice) << "the two plays should differ";
    EXPECT_GE(sameRacks(one, two), 3u) << "pick a code whose games go further";
    EXPECT_TRUE(one.Verify().ok) << one.Verify().line;
    EXPECT_TRUE(two.Verify().ok) << two.Verify().line;
}

// A record that claims a day or a game seed holds the racks, secrets and dice that the day
// or seed deals, or it is refused naming the first rack that does not; --replay refuses
// it too (its dice would otherwise replay whatever racks it holds).
TEST(DuelRecordProgram, ARecordWhoseRacksAreNotItsDaysIsRefused) {
    std::string error;
    const auto daily =
        DuelRecord::Parse(Slurp(std::filesystem::path(LASTSIP_TESTS_DIR) / "records" / "daily-2026-12-24.json"), error);
    ASSERT_TRUE(daily) << error;
    ASSERT_TRUE(daily->Verify().ok) << daily->Verify().line;
    ASSERT_EQ(daily->racks[2].contents, "WPPW") << "the kept record changed; update this test";
    const auto recommit = [](DuelRecord::Rack& r) { r.commitment = RackCommit::Commitment(r.contents, r.secret); };
    const struct {
        const char* what;
        std::function<void(DuelRecord&)> forge;
        const char* says;
    } cases[] = {
        {"another rack, committed anew",
         [&](DuelRecord& r) {
             r.racks[2].contents = "WWPP";
             recommit(r.racks[2]);
         },
         "rack 3 (level 2) is not the rack that 2026-12-24 deals"},
        {"another secret, committed anew",
         [&](DuelRecord& r) {
             r.racks[0].secret = RackCommit::NewSecret();
             recommit(r.racks[0]);
         },
         "rack 1 (level 1) does not carry the secret that 2026-12-24 deals"},
        {"another day", [](DuelRecord& r) { r.daily = "2026-12-25"; }, "rack 1 (level 1) "},
        {"the rack in play open, under another commitment",
         [](DuelRecord& r) {
             r.result = "unfinished at level 2";
             r.racks.resize(3);
             r.racks[2].contents = r.racks[2].secret = "";
             r.racks[2].commitment = RackCommit::Commitment("WWPP", RackCommit::NewSecret());
         },
         "rack 3 (level 2) is not committed to the rack that 2026-12-24 deals"},
        {"a draw of the dice changed", [](DuelRecord& r) { r.rackDice[5] ^= 1; },
         "(level 1) was not dealt by the dice"},
        {"a draw too many", [](DuelRecord& r) { r.rackDice.push_back(0); }, "hold 1 draws that 2026-12-24 does not"},
        // A game seed's record: its racks are the seed's.
        {"another game seed",
         [](DuelRecord& r) {
             r.daily.clear();
             r.gameSeed = "0123456789ab";
         },
         "rack 1 (level 1) is not the rack that game seed 0123456789ab deals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DuelRecord forged = *daily;
        c.forge(forged);
        const DuelRecord::Check check = forged.Verify();
        EXPECT_FALSE(check.ok);
        EXPECT_NE(check.line.find(c.says), std::string::npos) << check.line;
    }
    TempDir dir;
    DuelRecord forged = *daily;
    cases[0].forge(forged);
    const auto file = dir.path() / "forged.json";
    std::ofstream(file, std::ios::binary) << forged.ToJson();
    for (const char* how : {"--verify", "--replay"}) {
        SCOPED_TRACE(how);
        GameProcess run({"--headless", how, file.string(), "--data-dir", (dir.path() / "data").string()},
                        dir.path() / "run.log");
        EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 1 << 8) << run.Output();
        EXPECT_NE(run.Output().find("rack 3 (level 2) is not the rack that 2026-12-24 deals"), std::string::npos)
            << run.Output();
    }
}
