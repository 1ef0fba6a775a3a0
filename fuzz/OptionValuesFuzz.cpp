// The command line's option values: the daily date (the racks are seeded from its text,
// so only one spelling of a day may pass) and the numbers and names of the run options.
// Each parser takes any text and what it accepts is in range.
#include <cctype>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/RunOptions.h"
#include "game/modes/DailyChallenge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    if (DailyChallenge::ValidDate(text)) {
        bool digits = text.size() == 10;
        for (size_t i = 0; digits && i < text.size(); ++i)
            digits = (i == 4 || i == 7) ? text[i] == '-' : std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        fuzz::Require(digits, "a date other than YYYY-MM-DD was taken");
    }
    engine::RunOptions o;
    std::string error;
    if (o.ParseSpeed(text, &error))
        fuzz::Require(
            o.maxSpeed || (o.speed >= engine::RunOptions::kMinSpeed && o.speed <= engine::RunOptions::kMaxSpeed),
            "a speed out of range was taken");
    else
        fuzz::Require(error.find("--speed") != std::string::npos, "a refusal does not name --speed");
    if (o.ParseSize(text, &error))
        fuzz::Require(o.width >= 1 && o.height >= 1 && o.width <= 16384 && o.height <= 16384,
                      "a size out of range was taken");
    if (o.ParseFrames(text, &error)) fuzz::Require(o.frames >= 0, "negative frames were taken");
    if (o.ParseAt(text, &error))
        fuzz::Require(o.screenshotAt >= 0 && o.screenshotAt <= engine::RunOptions::kMaxScreenshotAt,
                      "an --at out of range was taken");
    uint64_t seed = 0;
    (void)engine::RunOptions::ParseSeed(text, seed, &error);
    (void)o.ParseRenderer(text, &error);
    return 0;
}
