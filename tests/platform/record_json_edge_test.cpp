// The corners of the save format where a player's progress could be lost or bent quietly.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/record_json.h"
#include "platform/log.h"

namespace qm::test {
namespace {

// The defaults are neither 0 nor empty, so a member that kept its default can be told from one
// that was merely zeroed.
struct Leaf {
    int level = 1;
    std::string name = "default";
};
// The names listed here are the keys in the JSON texts below, so renaming a member changes the
// format.
QM_JSON_RECORD(Leaf, level, name)

struct Branch {
    Leaf leaf;
    std::vector<int> counts = {1, 2};
};
QM_JSON_RECORD(Branch, leaf, counts)

enum class Kind { a = 0, b = 1 };

// Each number has a default of its own, 11 to 14, so a failed check shows which member was left
// alone.
struct Numbers {
    int i = 11;
    std::int64_t big = 12;
    float f = 13;
    double d = 14;
    std::string text;
    std::vector<Leaf> leaves;
    Branch branch;
    Kind kind = Kind::b;
};
QM_JSON_RECORD(Numbers, i, big, f, d, text, leaves, branch, kind)

Numbers Read(std::string_view text, json::ReadReport& report) {
    // Starting from a default object lets members that the text lacks or spoils show their
    // defaults. FromText still has to succeed: a bad member is a warning in the report, not a
    // failed read.
    Numbers n;
    EXPECT_TRUE(json::FromText(text, n, report)) << text;
    return n;
}

TEST(RecordJsonEdges, IntegersOutOfRangeKeepTheDefault) {
    struct Case {
        const char* text;
        int i;
        std::int64_t big;
        std::size_t warnings;
    };
    // Each row gives the text, the expected i and big, and the number of warnings. 2147483648 is
    // one past INT_MAX, so i stays 11 with one warning. A member that the text leaves out also
    // keeps its default but adds no warning.
    const Case cases[] = {
        {R"({"i":2147483647,"big":9223372036854775807})", INT_MAX, LLONG_MAX, 0},
        {R"({"i":-2147483648,"big":-9223372036854775808})", INT_MIN, LLONG_MIN, 0},
        {R"({"i":2147483648})", 11, 12, 1},
        {R"({"i":-2147483649})", 11, 12, 1},
        {R"({"i":5000000000,"big":18446744073709551615})", 11, 12, 2},
        {R"({"i":1e300,"big":-1e300})", 11, 12, 2},
        {R"({"i":3.0,"big":4.0})", 3, 4, 0},  // whole numbers written by a lenient writer
        {R"({"i":2.5})", 11, 12, 1},
        {R"({"i":true,"big":"7"})", 11, 12, 2},
        // The bounds as floats: 2^63 and 2^31 are one past the largest integer, -2^63 and -2^31 fit.
        {R"({"big":9223372036854775808.0})", 11, 12, 1},
        {R"({"big":-9223372036854775808.0})", 11, LLONG_MIN, 0},
        {R"({"i":2147483648.0,"big":1.8446744073709552e19})", 11, 12, 2},
        {R"({"i":-2147483648.0})", INT_MIN, 12, 0},
        {R"({"i":-2147483649.0})", 11, 12, 1},
    };
    for (const Case& c : cases) {
        // The report is new for each case because its warnings are counted exactly.
        json::ReadReport report;
        const Numbers n = Read(c.text, report);
        EXPECT_EQ(n.i, c.i) << c.text;
        EXPECT_EQ(n.big, c.big) << c.text;
        EXPECT_EQ(report.warnings.size(), c.warnings) << c.text;
    }
}

// 4294967296 is 2^32, whose low 32 bits are all zero. Cutting it to an int would give Kind::a,
// which the default Kind::b makes visible.
TEST(RecordJsonEdges, EnumsOutOfTheirIntegerRangeKeepTheDefault) {
    for (const char* text : {R"({"kind":9223372036854775808.0})", R"({"kind":4294967296})",
                             R"({"kind":-2147483649})", R"({"kind":1e19})"}) {
        json::ReadReport report;
        EXPECT_EQ(Read(text, report).kind, Kind::b) << text;
        ASSERT_EQ(report.paths, std::vector<std::string>{"kind"}) << text;
    }
    json::ReadReport report;
    // A whole number written as a float is accepted for an enum too, and 0 differs from the
    // default, so the value must have come from the text.
    EXPECT_EQ(Read(R"({"kind":0.0})", report).kind, Kind::a);
    EXPECT_TRUE(report.Clean());
}

// JSON has no notation for NaN or infinity, so the writer has to put something else in their
// place.
TEST(RecordJsonEdges, NonFiniteNumbersAreWrittenAsZeroWithAWarning) {
    Numbers n;
    n.f = std::numeric_limits<float>::quiet_NaN();
    n.d = -std::numeric_limits<double>::infinity();
    log::Capture capture;
    const std::string text = json::ToText(n);
    EXPECT_NE(text.find(R"("f":0.0,"d":0.0)"), std::string::npos) << text;
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(capture.Count(log::Level::Warning), 2);

    json::ReadReport report;
    const Numbers back = Read(text, report);
    // The zeros read back as ordinary values, not as the defaults 13 and 14. The only trace of the
    // loss is the two warnings given while writing.
    EXPECT_EQ(back.f, 0);
    EXPECT_EQ(back.d, 0);
    EXPECT_TRUE(report.Clean());
}

TEST(RecordJsonEdges, FloatsAndDoublesReadBackExactly) {
    // Chosen for rounding and range: 16777217 is 2^24 + 1, which a float cannot hold and stores as
    // 16777216, and 1e-45f becomes the smallest subnormal. In the next list, 9007199254740993 is
    // 2^53 + 1, with the same effect for doubles.
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, FLT_MIN, FLT_MAX, -0.0f, 1e-45f, 123456.789f};
    const double doubles[] = {0.1, 1.0 / 3.0, 9007199254740993.0, DBL_MAX, 5e-324, 1e21, 123456789012.345};
    for (float f : floats) {
        for (double d : doubles) {
            Numbers n;
            n.f = f;
            n.d = d;
            json::ReadReport report;
            const Numbers back = Read(json::ToText(n), report);
            EXPECT_EQ(back.f, f) << json::ToText(n);
            EXPECT_EQ(back.d, d) << json::ToText(n);
            // -0.0f equals 0.0f, so the comparison above would miss a lost sign.
            EXPECT_EQ(std::signbit(back.f), std::signbit(f));
        }
    }
    Numbers n;
    n.f = 0.1f;
    EXPECT_NE(json::ToText(n).find(R"("f":0.1,)"), std::string::npos) << "shortest text, not 0.100000001";
    // A float member too large for a float keeps its default instead of becoming infinity.
    json::ReadReport report;
    // 1e39 is a valid double but lies above FLT_MAX, about 3.4e38, so f stays 13.
    EXPECT_EQ(Read(R"({"f":1e39})", report).f, 13);
    EXPECT_EQ(report.warnings.size(), 1u);
}

TEST(RecordJsonEdges, EmptyTextsAndListsAreWrittenAndReadAsSuch) {
    Numbers n;
    // The default list is {1, 2}. If the writer left out an empty list, reading would bring those
    // two numbers back.
    n.branch.counts.clear();
    n.branch.leaf.name = "";
    const std::string text = json::ToText(n);
    EXPECT_NE(text.find(R"("text":"","leaves":[],"branch":{"leaf":{"level":1,"name":""},"counts":[]})"),
              std::string::npos)
        << text;
    json::ReadReport report;
    const Numbers back = Read(text, report);
    EXPECT_TRUE(back.branch.counts.empty()) << "an empty list in the file is empty, not the default";
    EXPECT_EQ(back.branch.leaf.name, "");
    EXPECT_TRUE(report.Clean());
}

TEST(RecordJsonEdges, MissingOrNullMembersKeepDefaultsAtEveryDepth) {
    struct Case {
        const char* text;
        std::vector<std::string> reported;  // a null is never written by the game: damage to tell
    };
    // Absent and null members both keep their defaults, but only null is reported, under a dotted
    // path such as branch.leaf.
    const Case cases[] = {
        {R"({})", {}},
        {R"({"branch":{}})", {}},
        {R"({"branch":{"leaf":{}}})", {}},
        {R"({"branch":null})", {"branch"}},
        {R"({"branch":{"leaf":null,"counts":null}})", {"branch.leaf", "branch.counts"}},
    };
    for (const Case& c : cases) {
        json::ReadReport report;
        const Numbers n = Read(c.text, report);
        EXPECT_EQ(n.branch.leaf.level, 1) << c.text;
        EXPECT_EQ(n.branch.leaf.name, "default") << c.text;
        EXPECT_EQ(n.branch.counts, (std::vector<int>{1, 2})) << c.text;
        EXPECT_EQ(report.paths, c.reported) << c.text;
    }
    // A damaged element keeps its own defaults and the report says where.
    json::ReadReport report;
    // The first element merely lacks a name, which is no damage. The second has two members of the
    // wrong type, which gives two warnings but does not drop the element.
    const Numbers n = Read(R"({"leaves":[{"level":4},{"level":"x","name":7}]})", report);
    ASSERT_EQ(n.leaves.size(), 2u);
    EXPECT_EQ(n.leaves[0].level, 4);
    EXPECT_EQ(n.leaves[0].name, "default");
    EXPECT_EQ(n.leaves[1].level, 1);
    ASSERT_EQ(report.warnings.size(), 2u);
    // rfind with position 0 tests for a prefix, so the wording after the path is free to change.
    EXPECT_EQ(report.warnings[0].rfind("leaves[1].level:", 0), 0u) << report.warnings[0];
    EXPECT_EQ(report.warnings[1].rfind("leaves[1].name:", 0), 0u) << report.warnings[1];
}

TEST(RecordJsonEdges, InvalidUtf8InATextIsReplacedNotThrown) {
    Numbers n;
    n.text = "caf\xC3";  // cut in the middle of a character
    std::string text;
    EXPECT_NO_THROW(text = json::ToText(n));
    json::ReadReport report;
    // C3 opens a two-byte UTF-8 character whose second byte is absent. It is replaced by U+FFFD,
    // whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(Read(text, report).text, "caf\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qm::test
