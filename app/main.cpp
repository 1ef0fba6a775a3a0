/*
 * Turns the command line into one run of the game. Option texts are gathered first and then
 * checked, so a wrong one ends the program before a log sink, service or world exists. A share
 * code writes its contents into the same strings the options fill, and a record to verify is
 * answered on the spot. The rest builds the session, stores the chosen settings, seeds the
 * generator and readies the recorder. Then the first scene begins, helpers such as the bot or the
 * replayer are spawned into it, and the frame loop runs.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AutoplayBot.h"
#include "content/ScriptedTap.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/FileSync.h"
#include "engine/platform/GpuProbe.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Utf8Args.h"
#include "engine/render/FontFace.h"
#include "game/duel/RulesTable.h"
#include "game/frame/UiManager.h"
#include "game/host/HostDescription.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/PlayOptions.h"
#include "game/record/DuelRecord.h"
#include "game/record/Recorder.h"
#include "game/record/Replayer.h"
#include "game/screens/LanguageManager.h"

namespace {

// What one run of the game holds, in the order it is built.
struct Session {
    // The world and the replay store take no arguments and are built by default; only the player's
    // store is given a folder.
    Session(engine::DesktopHost::Settings settings, const std::filesystem::path& dataDir)
        : host(std::move(settings)), prefs(dataDir) {}
    engine::DesktopHost host;
    // Declared after the host, so it is destroyed before the host it is pointed at.
    engine::World world;
    // The player's own settings. The world reads this store unless a replay is armed, in which
    // case main points it at the one below.
    engine::PrefsStore prefs;
    // A replay's own store, in memory: it plays with the record's settings and leaves the
    // player's untouched.
    engine::PrefsStore replayPrefs;
};

// Log lines with the scaled game clock in front (the clock that stands still while the
// game is paused), so a run's log reads like the game's own timeline.
void LogWithGameClock() {
    // The default stderr output is turned off because the sink below writes to stderr itself; with
    // both on, a line would appear twice.
    engine::Log::SetStderr(false);
    engine::Log::AddSink([](engine::LogLevel level, std::string_view line) {
        // Lines can be logged before the session has built its world, when there is no game clock
        // to ask, so those show 0.
        const double t = engine::World::HasCurrent() ? engine::Time::time() : 0.0;
        const char* tag = level == engine::LogLevel::Error     ? "error: "
                          : level == engine::LogLevel::Warning ? "warning: "
                                                               : "";
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer. A warning at 12.3456 seconds prints as "[  12.346] warning: " and then the
        // text.
        std::fprintf(stderr, "[%8.3f] %s%.*s\n", t, tag, static_cast<int>(line.size()), line.data());
    });
}

// The names keep the rules table's order, and ModeList relies on that: it labels the first one as
// the default.
std::vector<std::string> ModeNames() {
    std::vector<std::string> names;
    for (const RulesTable::Mode& mode : RulesTable::Modes()) names.push_back(mode.rules.Name());
    return names;
}

// "classic (default) or fair", from the rules table.
std::string ModeList() {
    const std::vector<std::string> names = ModeNames();
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with " or " and the ones between with a comma. Three names a, b,
        // c give "a (default), b or c": at i = 1 the comma is chosen, at i = 2, where i + 1 equals
        // the size, the " or ".
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i] + (i == 0 ? " (default)" : "");
    }
    return list;
}

// "classic|fair", the value's kind in --help.
std::string ModeChoice() {
    std::string choice;
    for (const std::string& name : ModeNames()) choice += (choice.empty() ? "" : "|") + name;
    return choice;
}

}  // namespace

int main(int rawArgc, char** rawArgv) {
    // A copy of the program asked by the window whether the GL driver draws on a GPU.
    if (engine::GpuProbe::IsChild()) return engine::GpuProbe::RunChild();
    engine::FileSync::Install();
    engine::Utf8Args args(rawArgc, rawArgv);
    const int argc = args.argc();
    char** argv = args.argv();
    CLI::App cli{"Last Sip: a duel of nerve over cups of water and poison."};
    cli.set_version_flag("--version", "last-sip " LASTSIP_VERSION);
    engine::RunOptions run;
    run.title = HostDescription::kTitle;
    run.program = HostDescription::kProgram;
    // Values that need checking stay as text until parsing is over. An empty string then means the
    // option was not given, which the checks and the settings code below depend on.
    std::string seed;
    std::string frames;
    std::string at;
    std::string dataDir;
    std::string speed;
    std::string size;
    std::string renderer;
    std::string scene = "Boot";
    std::string hostConfig;
    std::string lang;
    bool autoplay = false;
    std::vector<std::string> taps;
    // Each value's kind shows in --help; the checks are ours, so every refusal reads alike.
    cli.add_flag("--headless", run.headless, "No window and no sound device");
    cli.add_flag("--autoplay", autoplay, "A bot plays the whole game through the real controls");
    std::string hurry;
    cli.add_option("--hurry", hurry,
                   "With --autoplay: the bot hurries every wait (hold, tap: double taps, both, or none) and logs "
                   "each exchange's length")
        ->type_name("none|hold|tap|both");
    cli.add_option("--seed", seed, "Seed for reproducible runs, 0 to 18446744073709551615")->type_name("N");
    cli.add_option("--data-dir", dataDir, "Where the preference store lives")->type_name("DIR");
    cli.add_option("--speed", speed, "Game clock multiplier, 0.000001 to 1000000, or 'max' (headless default: max)")
        ->type_name("N|max");
    cli.add_option("--frames", frames, "Stop after N frames (0 or more)")->type_name("N");
    cli.add_option("--scene", scene, "First scene: Boot (default), Main, Game, Widgets or Demo")->type_name("NAME");
    cli.add_option("--host-config", hostConfig, "JSON file with the desktop host's answers")->type_name("FILE");
    cli.add_option("--lang", lang, "Start in this language (stored like the in-game switch)")->type_name("zh|en");
    // Kept so that --at and --after can name it in needs(): giving either without --screenshot is
    // a parse error.
    auto* shot =
        cli.add_option("--screenshot", run.screenshot, "Render the frame at --at seconds to this PNG, then exit")
            ->type_name("FILE");
    cli.add_option("--at", at, "Seconds of game time for --screenshot (0 to 3600)")->needs(shot)->type_name("SEC");
    cli.add_option("--after", run.screenshotAfter,
                   "With --screenshot: --at counts real seconds from the first log line containing this text")
        ->needs(shot)
        ->type_name("TEXT");
    cli.add_option("--tap", taps,
                   "Tap the control of this name once it shows (to reach a screen for a picture); repeat for more")
        ->type_name("NAME");
    cli.add_option("--size", size, "Window or screenshot size in pixels (default 540x960)")->type_name("WxH");
    cli.add_option("--renderer", renderer, "What draws the window: auto (default), software or gpu")
        ->type_name("auto|software|gpu");
    cli.add_option("--font", run.font, "A font file to use instead of the one the game ships")->type_name("FILE");
    std::string rules, quickTurns;
    // Three cases must stay apart: no --daily at all (no value), --daily alone (an empty text,
    // meaning today), and --daily with a date.
    std::optional<std::string> daily;
    cli.add_option("--rules", rules, "Rule mode: " + ModeList() + " (stored like the menu's choice)")
        ->type_name(ModeChoice());
    cli.add_option("--daily", daily, "Play that day's daily challenge at every start; leave the date out for today's")
        ->expected(0, 1)
        ->type_name("[YYYY-MM-DD]");
    cli.add_option("--quick-turns", quickTurns, "Halve the duel's waits (stored like the setting)")
        ->type_name("on|off");
    std::string rival;
    std::string rivalHelp = "The rival of a mode with one (stored like the menu's choice):";
    // The help text and the list of allowed names both come from the rules table, so a rival added
    // there shows up here and in the refusal message.
    for (const DuelRules::Rival& r : RulesTable::Rivals()) rivalHelp += "\n  " + r.name + ": " + r.en;
    std::string rivalNames;
    for (const DuelRules::Rival& r : RulesTable::Rivals()) rivalNames += (rivalNames.empty() ? "" : "|") + r.name;
    cli.add_option("--rival", rival, rivalHelp)->type_name(rivalNames);
    std::string players;
    cli.add_option("--players", players,
                   "People on this device: 1, or 2 taking the duel's two seats in turn (stored "
                   "like the menu's choice; with --autoplay the bot plays both)")
        ->type_name("1|2");
    std::string recordFile, replayFile, verifyFile, shareCode;
    cli.add_option("--record", recordFile, "Also write each game's record (JSON) to this file")->type_name("FILE");
    cli.add_option("--replay", replayFile, "Play a record back through the game, in a window or --headless")
        ->type_name("FILE");
    cli.add_option("--verify", verifyFile,
                   "Check every rack of a record against its commitment: exit 0 and a summary, or 1 naming the "
                   "first bad rack")
        ->type_name("FILE");
    cli.add_option("--share", shareCode, "Play the racks of a share code (the menu's last games copy one)")
        ->type_name("CODE");
    std::string panel;
    cli.add_option("--panel", panel, "Open this panel (SettingUI, GameOverUI, ...) over the first scene, for pictures")
        ->type_name("NAME");
    // Every usage error is one line naming the option, and exit code 2 as for any tool.
    const auto usage = [](const std::string& line) {
        // Prints and hands back 2, so a caller can refuse with a single return statement.
        std::fprintf(stderr, "last-sip: %s (see --help)\n", line.c_str());
        return 2;
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // This catch has to stand before the next one: CLI::Success derives from CLI::ParseError,
        // so in the other order --help would be reported as a usage error.
        return cli.exit(e);  // --help or --version
    } catch (const CLI::ParseError& e) {
        // The library's message may span several lines; line breaks become spaces to keep the
        // promise of one line per error.
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n') c = ' ';
        return usage(line);
    }
    // An empty value is never meant: --data-dir "" once fell back to the real folder.
    // (--daily alone, its date left out, reads as an empty one.)
    for (const CLI::Option* option : cli.get_options())
        if (option->get_name() != "--daily")
            for (const std::string& value : option->results())
                if (value.empty()) return usage(option->get_name() + " takes a value, not an empty text");
    // Returns whether the value is acceptable, and prints the refusal itself when it is not, so
    // the caller must only return 2. An empty value passes because it can only mean an option left
    // out: empty values that were typed have been refused above.
    const auto member = [&](const std::string& value, const char* name, std::initializer_list<const char*> allowed) {
        if (value.empty()) return true;
        std::string list;
        for (const char* a : allowed) {
            if (value == a) return true;
            list += list.empty() ? a : std::string(" or ") + a;
        }
        usage(std::string(name) + " takes " + list + ", not '" + value + "'");
        return false;
    };
    // The tests stop at the first failure, so a command line with several wrong values reports
    // just one of them.
    if (!member(lang, "--lang", {"zh", "en"}) || !member(quickTurns, "--quick-turns", {"on", "off"}) ||
        !member(players, "--players", {"1", "2"}) || !member(hurry, "--hurry", {"none", "hold", "tap", "both"}))
        return 2;
    if (!rules.empty() && !RulesTable::FindMode(rules))
        return usage("--rules takes " + ModeList() + ", not '" + rules + "'");
    if (daily && !daily->empty() && !DailyChallenge::ValidDate(*daily))
        return usage("--daily takes a real date written YYYY-MM-DD, or nothing for today, not '" + *daily + "'");
    if (!hostConfig.empty() && !std::filesystem::is_regular_file(engine::PathFromUtf8(hostConfig)))
        return usage("--host-config: no such file '" + hostConfig + "'");
    if (!rival.empty() && !RulesTable::FindRival(rival))
        return usage("--rival takes " + rivalNames + ", not '" + rival + "'");
    if (!shareCode.empty()) {
        std::string why;
        const auto shared = DuelRecord::ReadShareCode(shareCode, why);
        // A code that carries a whole seed conflicts with --seed and --players, while one with a
        // game seed conflicts with --players alone. Conflicts are looked for before anything is
        // copied, since afterwards typed values and the code's could not be told apart.
        if (!shared) return usage("--share: '" + shareCode + "' is not a share code of ours: " + why);
        if (!rules.empty() || daily || !rival.empty()) return usage("--share names the rules, rival and day itself");
        if (!shared->seed.empty() && (!seed.empty() || !players.empty()))
            return usage("--share names the seed and the players itself");
        // A game seed deals the racks alone: --seed may still set the rival's and the bot's play.
        if (!shared->gameSeed.empty() && !players.empty()) return usage("--share names the players itself");
        if (!shared->daily.empty() && !DailyChallenge::ValidDate(shared->daily))
            return usage("--share: '" + shareCode + "' names no real day");
        // From here the code's contents stand in the option variables, so the steps below treat
        // them as if they had been typed, and that includes storing them as settings.
        rules = shared->rules;
        rival = shared->rival;
        if (!shared->daily.empty()) daily = shared->daily;
        if (!shared->seed.empty()) seed = shared->seed;
        // The number of players is taken over only when the code fixes a seed or a game seed. A
        // code with just rules, rival or day leaves the player's own choice standing.
        if (!shared->seed.empty() || !shared->gameSeed.empty()) players = shared->players == 2 ? "2" : "1";
        if (!shared->gameSeed.empty()) Recorder::SetGameSeed(shared->gameSeed);
    }
    // One player's one try a day: two people would share it.
    if (daily && players == "2") return usage("--daily is one player's try a day: it does not go with --players 2");
    // Needs no world, settings or window, so it ends here. The exit code is 0 when the racks check
    // out, 1 when they do not, and 2 when the file cannot be read as a record.
    if (!verifyFile.empty()) {
        std::string why;
        const auto record = DuelRecord::Load(verifyFile, why);
        if (!record) {
            std::printf("%s: not a record: %s\n", verifyFile.c_str(), why.c_str());
            return 2;
        }
        const DuelRecord::Check check = record->Verify();
        std::printf("%s: %s\n", verifyFile.c_str(), check.line.c_str());
        return check.ok ? 0 : 1;
    }
    if (!replayFile.empty()) {
        if (autoplay) return usage("--replay plays the recorded inputs; it does not go with --autoplay");
        std::string why;
        auto record = DuelRecord::Load(replayFile, why);
        if (!record) return usage("--replay: '" + replayFile + "' is not a record: " + why);
        // A daily's or a game seed's record plays only the racks its day or seed deals.
        if (const DuelRecord::Check source = record->CheckSource(); !source.ok) {
            std::fprintf(stderr, "last-sip: --replay: '%s' is not the game it claims: %s\n", replayFile.c_str(),
                         source.line.c_str());
            return 1;
        }
        Replayer::Arm(std::move(*record));
        // A replay starts in the duel itself, whatever --scene said.
        scene = "Game";
    }

    std::string error;
    // Headless runs start from full speed; this is set before --speed is parsed, so the default
    // does not overwrite what the player asked for.
    run.maxSpeed = run.headless;
    uint64_t seedValue = 0;
    // Options left out are skipped and keep their defaults. The first parser to fail fills in the
    // error text and the chain stops there.
    if ((!speed.empty() && !run.ParseSpeed(speed, &error)) || (!size.empty() && !run.ParseSize(size, &error)) ||
        (!frames.empty() && !run.ParseFrames(frames, &error)) || (!at.empty() && !run.ParseAt(at, &error)) ||
        (!seed.empty() && !engine::RunOptions::ParseSeed(seed, seedValue, &error)) ||
        (!renderer.empty() && !run.ParseRenderer(renderer, &error)))
        return usage(error);
    if (!run.font.empty() && !engine::FontFace::Find(run.font, {}, &error)) return usage(error);

    LogWithGameClock();
    // Only a window plays sound; headless runs and screenshots keep time silently, and
    // only what is shown decodes video frames.
    const bool window = !run.headless && run.screenshot.empty();
    content::Startup::InstallServices(window, !run.headless || !run.screenshot.empty());
    engine::ResourceStore::SetDefaultRoot(engine::PlatformPaths::AssetsDir(
        LASTSIP_ASSETS_FROM_BINARY, LASTSIP_ASSETS_DIR, HostDescription::kAssetsVariable));

    // The built-in description comes first and the JSON file is then loaded into the same settings
    // object.
    engine::DesktopHost::Settings hostSettings = HostDescription::Desktop();
    if (!hostConfig.empty() && !engine::DesktopHost::LoadSettings(engine::PathFromUtf8(hostConfig), hostSettings))
        return 2;
    // On the heap: in the browser the frames run after main has returned.
    auto session = std::make_unique<Session>(
        std::move(hostSettings),
        dataDir.empty() ? engine::PlatformPaths::DataDir(HostDescription::kDataFolder) : engine::PathFromUtf8(dataDir));
    // These names are bound to the members by position, so a change to the order of Session's
    // fields must be repeated here. They refer to the object on the heap and stay valid after the
    // pointer is released below.
    auto& [host, world, prefs, replayPrefs] = *session;
    world.SetPrefs(&prefs);
    world.SetHost(&host);
    // A first start speaks the system's language; a stored choice wins after that.
    LanguageManager::systemLanguage = LanguageManager::ForSystemTag(engine::SystemLanguage::Preferred());
    if (!lang.empty()) {
        // The stored language is a number, 1 for English and 0 for Chinese; the replay store is
        // given the same key further down.
        prefs.SetInt("Language", lang == "en" ? 1 : 0);
        prefs.Save();
    }
    if (!rules.empty()) prefs.SetString(PlayOptions::kRulesKey, rules);
    if (!quickTurns.empty()) prefs.SetInt(PlayOptions::kQuickTurnsKey, quickTurns == "on" ? 1 : 0);
    if (!rival.empty()) prefs.SetString(PlayOptions::kRivalKey, rival);
    if (!players.empty()) prefs.SetInt(PlayOptions::kPlayersKey, players == "2" ? 2 : 1);
    if (!rules.empty() || !quickTurns.empty() || !rival.empty() || !players.empty()) prefs.Save();
    // With no --players on this run, the stored choice from the menu decides, so the earlier check
    // on the option alone is not enough.
    if (daily && players.empty() && prefs.GetInt(PlayOptions::kPlayersKey, 1) == 2)
        return usage("--daily is one player's try a day, and two players are chosen in the menu: add --players 1");
    if (daily) DailyChallenge::Arm(daily->empty() ? DailyChallenge::Today() : *daily, true);
    // The choice rests on the option's text, not on the number, so --seed 0 is honoured as a real
    // seed. Without the option, the clock's tick count makes each start differ.
    engine::Random::InitState(
        !seed.empty() ? seedValue : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    if (Replayer::Armed()) {
        // The replay store starts empty, so the language is copied over before the world is
        // switched to it; the player still reads the replay in the language they chose.
        replayPrefs.SetInt("Language", prefs.GetInt("Language", 0));
        world.SetPrefs(&replayPrefs);
    }
    // The recorder receives its seed and its extra output file before the first scene begins, so
    // that a game started by that scene is already covered.
    Recorder::SetSeed(seed);
    // A run from --seed keeps its racks on the generator it seeded.
    Recorder::FreshGameSeeds(seed.empty());
    if (!recordFile.empty()) Recorder::AlsoWriteTo(recordFile);
    // Settings, host and random state must be in place by now. The bot, replayer, panel and taps
    // come after it because they act on the scene it starts.
    if (!content::Startup::Begin(world, scene)) return 2;
    if (autoplay) {
        content::AutoplayBot& bot = content::AutoplayBot::Spawn();
        // Logging of exchange lengths depends on --hurry being given at all, so --hurry none
        // measures them without hurrying anything.
        bot.timeExchanges = !hurry.empty();
        // A picture after the game's end needs the menu it comes back to.
        if (!run.screenshot.empty()) bot.lingerAtEnd = 30.f;
        content::AutoplayBot::ParseHurry(hurry.empty() ? "none" : hurry, bot.hurry);
    }
    if (Replayer::Armed()) Replayer::Spawn();
    if (!panel.empty() && !UiManager::instance()->CreatUi(panel)) return 2;
    if (!taps.empty()) content::ScriptedTap::Spawn(taps);
#ifdef __EMSCRIPTEN__
    // The page keeps running the game; nothing here is torn down.
    (void)session.release();
#endif
    const int code = engine::AppRunner::Run(world, run);
    // Called while the session still exists, since that is destroyed only when main returns.
    engine::Media::ShutdownForExit();
    // A failed replay turns a clean exit into 1, but an error code from the runner is kept as it
    // is.
    return code == 0 && Replayer::Failed() ? 1 : code;
}
