/*
 * Parses one-entry item lists from JSON and checks that index and appid are taken exactly when
 * they are whole numbers within 32 bits. A single bad number refuses the list with an error text,
 * which the cases search for a word or two.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/host/ItemData.h"

namespace {

struct NumberCase {
    const char* entry;
    bool ok;
    // Compared only when ok is true; the refused rows just fill in zeros.
    int32_t index, appid;
    const char* why = "32 bits";  // what the refusal says, naming the member
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.entry; }

class ItemDataNumbers : public ::testing::TestWithParam<NumberCase> {};

// An index past 32 bits once wrapped onto entry 1 (4294967297 = 2^32 + 1), and the click
// on entry 1 sent that other game's id.
TEST_P(ItemDataNumbers, AreTakenWithin32BitsAndOtherwiseRefuseTheList) {
    const NumberCase& c = GetParam();
    std::string error;
    const auto data = ItemData::FromJson(std::string(R"({"items":[)") + c.entry + "]}", &error);
    // Has to be an ASSERT: the lines below read data->items, which is not there when the list was
    // refused.
    ASSERT_EQ(data.has_value(), c.ok) << error;
    if (c.ok) {
        ASSERT_EQ(data->items.size(), 1u);
        EXPECT_EQ(data->items[0].index, c.index);
        EXPECT_EQ(data->items[0].appid, c.appid);
    } else {
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// The second row takes both limits, 2147483647 and -2147483648, and later rows go one past each. A
// decimal point or exponent is no reason to refuse: 2e3 is taken as 2000, while 1.5 is not whole
// and 4294967297.0 is still out of range.
INSTANTIATE_TEST_SUITE_P(Entries, ItemDataNumbers,
                         ::testing::Values(NumberCase{R"({"index":1,"appid":1042201})", true, 1, 1042201},
                                           NumberCase{R"({"index":2147483647,"appid":-2147483648})", true, 2147483647,
                                                      -2147483648},
                                           NumberCase{R"({"index":4294967297,"appid":5})", false, 0, 0},
                                           NumberCase{R"({"index":2147483648,"appid":5})", false, 0, 0},
                                           NumberCase{R"({"index":1,"appid":-2147483649})", false, 0, 0},
                                           NumberCase{R"({"index":1,"appid":18446744073709551615})", false, 0, 0},
                                           // As JSON tools write whole numbers.
                                           NumberCase{R"({"index":1.0,"appid":1042201.0})", true, 1, 1042201},
                                           NumberCase{R"({"index":-0.0,"appid":2e3})", true, 0, 2000},
                                           NumberCase{R"({"index":1.5,"appid":5})", false, 0, 0, "index 1.5"},
                                           NumberCase{R"({"index":1,"appid":"1042201"})", false, 0, 0, "appid"},
                                           NumberCase{R"({"index":4294967297.0,"appid":5})", false, 0, 0},
                                           NumberCase{R"({"index":1,"appid":1e300})", false, 0, 0}));

}  // namespace
