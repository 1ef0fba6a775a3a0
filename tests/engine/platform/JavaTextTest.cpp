#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JavaText.h"

namespace {

struct JavaTextCase {
    const char* name;
    std::u16string java;
    std::string utf8;
};

void PrintTo(const JavaTextCase& c, std::ostream* os) { *os << c.name; }

class JavaTextBoth : public ::testing::TestWithParam<JavaTextCase> {};

// Texts both sides agree on go across unchanged, either way.
TEST_P(JavaTextBoth, CrossesUnchangedEitherWay) {
    EXPECT_EQ(engine::JavaText::ToUtf8(GetParam().java), GetParam().utf8);
    EXPECT_EQ(engine::JavaText::FromUtf8(GetParam().utf8), GetParam().java);
}

INSTANTIATE_TEST_SUITE_P(Texts, JavaTextBoth,
                         ::testing::Values(JavaTextCase{"Empty", u"", ""},
                                           JavaTextCase{"Ascii", u"mail@x\\true", "mail@x\\true"},
                                           // JNI's own calls write NUL as C0 80.
                                           JavaTextCase{"Nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                                           JavaTextCase{"TwoByte", u"\u00e9", "\xC3\xA9"},
                                           JavaTextCase{"Chinese", u"杯", "\xE6\x9D\xAF"},
                                           // JNI's own calls write this as two 3-byte halves (6 bytes).
                                           JavaTextCase{"Emoji", u"\U0001F375", "\xF0\x9F\x8D\xB5"},
                                           JavaTextCase{"LastCharacter", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FromJavaCase {
    const char* name;
    std::u16string java;
    std::string utf8;
};

void PrintTo(const FromJavaCase& c, std::ostream* os) { *os << c.name; }

class JavaTextFromJava : public ::testing::TestWithParam<FromJavaCase> {};

// A lone surrogate half is no character: it arrives as U+FFFD and what follows is kept.
TEST_P(JavaTextFromJava, ALoneHalfBecomesTheReplacementCharacter) {
    EXPECT_EQ(engine::JavaText::ToUtf8(GetParam().java), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, JavaTextFromJava,
                         ::testing::Values(FromJavaCase{"LoneHighHalf", u"\xD83Cz", "\xEF\xBF\xBDz"},
                                           FromJavaCase{"LoneLowHalf", u"\xDF75z", "\xEF\xBF\xBDz"},
                                           FromJavaCase{"HalvesReversed", u"\xDF75\xD83Cz",
                                                        "\xEF\xBF\xBD\xEF\xBF\xBDz"}),
                         [](const auto& info) { return std::string(info.param.name); });

class JavaTextFromUtf8 : public ::testing::TestWithParam<FromJavaCase> {};

// Bytes that are no UTF-8 character (modified UTF-8's forms among them) arrive as U+FFFD,
// one for each byte that could not start a character, and what follows is kept.
TEST_P(JavaTextFromUtf8, BrokenBytesBecomeTheReplacementCharacter) {
    EXPECT_EQ(engine::JavaText::FromUtf8(GetParam().utf8), GetParam().java);
}

INSTANTIATE_TEST_SUITE_P(Texts, JavaTextFromUtf8,
                         ::testing::Values(FromJavaCase{"ModifiedNul", u"\xFFFD\xFFFDz", "\xC0\x80z"},
                                           FromJavaCase{"ModifiedEmoji", u"\xFFFD\xFFFDz", "\xED\xA0\xBC\xED\xBD\xB5z"},
                                           FromJavaCase{"Truncated", u"\xFFFDz", "\xE6\x9Dz"},
                                           FromJavaCase{"StrayContinuation", u"\xFFFDz", "\x80z"},
                                           FromJavaCase{"PastTheLastCharacter", u"\xFFFDz", "\xF4\x90\x80\x80z"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
