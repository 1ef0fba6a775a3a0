// The test binary's entry. Each test starts from the object templates registered before
// the first, whatever earlier tests registered: registrations outlive the worlds, and a
// test that passed only after another one's would fail alone. The game's log lines of
// each test are kept, not printed, and shown only when that test fails, the last few and
// each cut short, so that a run of the whole binary stays readable; LASTSIP_TEST_LOG=all
// prints every line as it comes. Each test also starts on fresh dice (`FreshDice`).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSync.h"
#include "game/duel/DuelDice.h"
#include "game/modes/DailyChallenge.h"
#include "game/record/Recorder.h"

namespace {

class FreshTemplates : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { before_ = engine::ResourceStore::RegisteredTemplates(); }
    void OnTestEnd(const testing::TestInfo&) override { engine::ResourceStore::RestoreTemplates(before_); }
    engine::ResourceStore::Templates before_;
};

// The duel's dice and the day's challenge are the program's, not a world's: each test
// starts on the run's generator with nothing armed, whatever the test before left (a
// command-line daily stays armed for every start, as it should in the program).
class FreshDice : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        DailyChallenge::Disarm();
        DuelDice::UseEngine();
        DuelDice::replay = nullptr;
        Recorder::SetGameSeed("");
        Recorder::FreshGameSeeds(false);
    }
};

class FailureLog : public testing::EmptyTestEventListener {
public:
    static constexpr size_t kLines = 40;
    static constexpr size_t kWidth = 240;

    FailureLog() {
        engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) { Keep(level, line); });
    }

private:
    void Keep(engine::LogLevel level, std::string_view line) {
        std::string kept = level == engine::LogLevel::Error     ? "error: "
                           : level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
        if (line.size() > kWidth) {
            // Cut at a character's start, not inside one.
            size_t cut = kWidth;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            kept += std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size()) + " bytes)";
        } else {
            kept += line;
        }
        lines_.push_back(std::move(kept));
        if (lines_.size() > kLines) {
            lines_.pop_front();
            ++dropped_;
        }
    }
    void OnTestStart(const testing::TestInfo&) override {
        // Fixtures that silence stderr for themselves switch it back on when they end.
        engine::Log::SetStderr(false);
        lines_.clear();
        dropped_ = 0;
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        if (!info.result()->Failed() || lines_.empty()) return;
        std::printf("The game's log in this test");
        if (dropped_ > 0) std::printf(" (the last %zu lines, %zu before them left out)", lines_.size(), dropped_);
        std::printf(":\n");
        for (const std::string& line : lines_) std::printf("  | %s\n", line.c_str());
        std::fflush(stdout);
    }

    std::deque<std::string> lines_;
    size_t dropped_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::FileSync::Install();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshTemplates);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDice);
    const char* all = std::getenv("LASTSIP_TEST_LOG");
    if (!all || std::strcmp(all, "all") != 0) testing::UnitTest::GetInstance()->listeners().Append(new FailureLog);
    return RUN_ALL_TESTS();
}
