/*
 * Runs one table of texts through both parsers and compares each outcome with a live call to
 * std::from_chars. The table therefore holds no expected values: the standard library supplies
 * them for double and float alike.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/NumberParse.h"

namespace {

// The parser stands in for std::from_chars where a standard library lacks the floating
// one, so it must accept and reject exactly what from_chars does, with the same value.
template <typename T>
void ExpectLikeFromChars(const std::string& text, bool (*parse)(std::string_view, T&)) {
    // The table never spells -7, so a got that still reads -7 after a rejection shows the parser
    // wrote nothing.
    T expected = -7, got = -7;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // from_chars is content with a valid prefix, so the end check demands the whole text: "1.5f"
    // reads 1.5 but stops at the f, which counts as rejected.
    const bool accepted = ec == std::errc() && end == text.data() + text.size();
    EXPECT_EQ(parse(text, got), accepted) << '"' << text << '"';
    if (!accepted) {
        EXPECT_EQ(got, -7) << '"' << text << "\" must leave the value alone";
    } else if (std::isnan(expected)) {
        // NaN never equals itself, so EXPECT_EQ would fail even on a correct result.
        EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    } else {
        EXPECT_EQ(got, expected) << '"' << text << '"';
    }
}

TEST(NumberParse, AcceptsAndRejectsWhatFromCharsDoes) {
    const char* cases[] = {"1.5",      "-0.25",
                           "0",        "-0",
                           ".5",       "5.",
                           "1e10",     "1E-3",
                           "3.4e38",   "1e39",
                           "1e400",    "1e-50",
                           "1e-400",   "inf",
                           "-inf",     "INF",
                           "infinity", "nan",
                           "",         "-",
                           "+1",       " 1",
                           "1 ",       "0x10",
                           "0X1p3",    "1e",
                           "abc",      "1.5f",
                           "--1",      "-+1",
                           ".",        "1,5",
                           "0.1",      "123456789.123456789"};
    // The target type can change the verdict: "1e39" fits a double but is out of range for a
    // float.
    for (const char* text : cases) {
        ExpectLikeFromChars<double>(text, engine::ParseDouble);
        ExpectLikeFromChars<float>(text, engine::ParseFloat);
    }
}

}  // namespace
