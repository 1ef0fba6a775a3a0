#include "game/data/Util.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

int32_t PickByWeight(const std::vector<float>& weights) {
    float total = 0.f;
    for (float w : weights) total += w;
    if (!(total > 0.f)) return -1;
    // Drawn from 1, not 0: a first entry of weight 1 is chosen only by a draw of exactly 1.
    float r = engine::Random::Range(1.f, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r <= weights[i]) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return -1;
}

// The platform's default text of a float: up to 7 significant digits, no trailing zeros.
std::string GeneralForm(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

}  // namespace

int32_t Util::randomInt(int32_t min, int32_t max) {
    // max + 1 would overflow at the top of the range.
    if (max < std::numeric_limits<int32_t>::max()) return engine::Random::Range(min, max + 1);
    if (min > std::numeric_limits<int32_t>::min()) return engine::Random::Range(min - 1, max) + 1;
    return static_cast<int32_t>(engine::Random::NextUInt());
}

float Util::randomFloat(float min, float max) { return engine::Random::Range(min, max); }

bool Util::getResultRandom(float probability) {
    return static_cast<float>(engine::Random::Range(1, 101)) <= probability;
}

int32_t Util::randByWeight(const std::vector<std::pair<int32_t, int32_t>>& list) {
    std::vector<float> weights;
    weights.reserve(list.size());
    for (const auto& entry : list) weights.push_back(static_cast<float>(entry.second));
    return PickByWeight(weights);
}

int32_t Util::randByWeight(const std::vector<std::tuple<int32_t, float, int32_t>>& list) {
    std::vector<float> weights;
    weights.reserve(list.size());
    for (const auto& entry : list) weights.push_back(static_cast<float>(std::get<2>(entry)));
    return PickByWeight(weights);
}

int32_t Util::getTimeSubDay(const DateTime& d1, const DateTime& d2) {
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::days>(d2.Date() - d1.Date()).count());
}

std::string Util::Trim(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(text.begin(), text.end(), blank);
    auto e = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return b < e ? std::string(b, e) : std::string();
}

std::string Util::GetStringWithNewLine(const std::optional<std::string>& input) {
    if (!input || input->empty()) return {};
    std::string out;
    out.reserve(input->size());
    for (char c : *input) {
        if (c == '@')
            out += '\n';
        else
            out += c;
    }
    return out;
}

Rect Util::InitRect(const glm::vec2& center, const glm::vec2& size) { return Rect{center - size / 2.f, size}; }

void Util::DrawRect(const Rect&, const glm::vec4&) {}

std::string Util::Numdispose(float tempNum_, int32_t digits) {
    static constexpr const char* kSuffix[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad"};
    constexpr int kLastStep = 8;
    float v = tempNum_;
    int step = 0;
    // Stops past the last suffix, so that infinity cannot loop for ever.
    while (v >= 1000.f && step <= kLastStep) {
        v /= 1000.f;
        ++step;
    }
    if (step > kLastStep) return GeneralForm(tempNum_);
    return GeneralForm(Round(v, digits)) + kSuffix[step];
}

float Util::Round(float value, int32_t digits) {
    const float p = static_cast<float>(std::pow(10.0, digits));
    // Past float's range every float rounds to 0 (p == 0) or is already exact (p infinite).
    if (p == 0.f) return 0.f;
    if (!std::isfinite(p)) return value;
    const float scaled = std::floor(value * p + 0.5f);
    if (!std::isfinite(scaled)) return value;
    // Beyond 32 bits a float has no fraction left, so skipping the integer step loses nothing.
    if (scaled < -2147483648.f || scaled >= 2147483648.f) return scaled / p;
    return static_cast<float>(static_cast<int32_t>(scaled)) / p;
}
