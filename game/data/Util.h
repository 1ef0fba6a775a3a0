#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/DateTime.h"
#include "game/data/Rect.h"

// Random picks on the engine's shared generator, calendar days, number texts and a few
// small text and rectangle helpers.
class Util {
public:
    // Both ends included.
    static int32_t randomInt(int32_t min, int32_t max);
    static float randomFloat(float min, float max);
    // True with `probability` percent: 0 never, 100 always.
    static bool getResultRandom(float probability);
    // The index of the entry drawn by weight (the second element), or -1.
    static int32_t randByWeight(const std::vector<std::pair<int32_t, int32_t>>& list);
    // The same with the weight in the third element.
    static int32_t randByWeight(const std::vector<std::tuple<int32_t, float, int32_t>>& list);

    // Calendar days from d1's date to d2's, times of day ignored.
    static int32_t getTimeSubDay(const DateTime& d1, const DateTime& d2);

    // Every "@" becomes a line break; nothing or empty text gives empty text.
    static std::string GetStringWithNewLine(const std::optional<std::string>& input);
    // The text without the blanks (spaces, tabs, line breaks) at either end; a host may
    // send its fields with a newline after them.
    static std::string Trim(const std::string& text);

    static Rect InitRect(const glm::vec2& center, const glm::vec2& size);
    // Kept for callers of the debug drawing; draws nothing.
    static void DrawRect(const Rect& rect, const glm::vec4& color);

    // 1234.5 with 2 digits gives "1.23K"; suffixes K, M, B, T, aa, ab, ac, ad by thousands.
    static std::string Numdispose(float tempNum_, int32_t digits);
    // Rounds to `digits` decimals, halves up (-2.5 gives -2).
    static float Round(float value, int32_t digits);

    // Fisher-Yates on the engine generator, so a seed replays the order.
    template <class T>
    static void shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
            std::swap(list[i - 1], list[j]);
        }
    }
};
