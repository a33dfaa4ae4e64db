/*
 * Round-trips a nested record through JSON text and checks what reading does with wrong types,
 * unknown members and text that is not an object. Members that cannot be read keep the value they
 * had before and are named in a report, while unusable text fails the whole read.
 */
#include "platform/json/record_json.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

enum class Kind { A = 0, B = 3 };

struct Inner {
    int count = 0;
    std::string name;
};
QM_JSON_RECORD(Inner, count, name)

struct Outer {
    std::string title;
    float ratio = 0;
    double money = 0;
    bool isOn = false;
    Kind kind = Kind::A;
    Color tint;
    Vec3 where;
    Inner inner;
    std::vector<Inner> items;
    std::vector<int> numbers;
};
QM_JSON_RECORD(Outer, title, ratio, money, isOn, kind, tint, where, inner, items, numbers)

TEST(RecordJson, WritesMembersInDeclarationOrderAndReadsBackEqual) {
    // Values are matched to members by position, so this list must follow the order of Outer's
    // members.
    Outer o{"t",   0.1f, 1234.5, true, Kind::B, {0.5f, 0.25f, 1, 1}, {1, 2, 3}, {7, "x"}, {{1, "a"}, {2, ""}},
            {4, 5}};
    std::string text = json::ToText(o);
    EXPECT_EQ(text.rfind(R"({"title":"t","ratio":0.1,"money":1234.5,"isOn":true,"kind":3,)", 0), 0u) << text;
    Outer back;
    json::ReadReport report;
    ASSERT_TRUE(json::FromText(text, back, report));
    EXPECT_TRUE(report.Clean());
    // Outer has no equality operator, so equal text stands in for equal objects.
    EXPECT_EQ(json::ToText(back), text);
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(back.items.size(), 2u);
}

TEST(RecordJson, WrongTypedMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    Outer back;
    back.ratio = 9;
    json::ReadReport report;
    ASSERT_TRUE(json::FromText(
        R"({"title":5,"ratio":"x","numbers":[1,2.9,3],"inner":{"count":null},"extra":1})", back, report));
    EXPECT_EQ(back.title, "");
    EXPECT_EQ(back.ratio, 9);
    // The refused 2.9 leaves a 0 in its place, so later elements keep their index.
    EXPECT_EQ(back.numbers, (std::vector<int>{1, 0, 3}));
    // The paths follow the record's member order, not the text, where numbers comes before inner.
    EXPECT_EQ(report.paths, (std::vector<std::string>{"title", "ratio", "inner.count", "numbers[1]"}));
    EXPECT_EQ(report.warnings.size(), 4u);
}

TEST(RecordJson, RejectsTextThatIsNotAnObject) {
    Outer back;
    json::ReadReport report;
    std::string error;
    EXPECT_FALSE(json::FromText("{\"title\":", back, report, &error));
    EXPECT_FALSE(json::FromText("[1]", back, report, &error));
    EXPECT_EQ(error, "not a JSON object");
}

}  // namespace
}  // namespace qm::test
