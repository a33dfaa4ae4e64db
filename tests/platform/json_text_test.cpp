// Text from outside that must never crash a reader: nesting deep enough to overflow the stack,
// numbers the library refuses, and values too large to print in a log line.
#include "platform/json/json_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/json/record_json.h"
#include "platform/log.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

// Opens depth brackets and then closes them all: Nested(3) is [[[]]].
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

// {"a":{"a":...{}...}}
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    // This innermost object is one more level, so the text is depth + 1 levels deep.
    text += "{}";
    for (int i = 0; i < depth; ++i)
        text += "}";
    return text;
}

// The smallest record that can be read, needed only to send the same texts through FromText.
struct Leaf {
    int level = 1;
};
QM_JSON_RECORD(Leaf, level)

TEST(JsonText, NestingPastTheLimitIsRefusedBeforeParsing) {
    // The third text sits just past the limit: 64 arrays inside one object make 65 levels. The
    // other two are deep enough to overflow the stack of a recursive parser.
    const std::string deep[] = {"{\"x\":" + Nested(70'000) + "}", NestedObjects(70'000),
                                "{\"x\":" + Nested(json::kMaxJsonDepth) + "}"};
    for (const auto& text : deep) {
        // Starts at 5 so that a refused parse which still wrote to its output would show.
        json::Json out = 5;
        std::string error;
        EXPECT_FALSE(json::ParseJson(text, out, error));
        EXPECT_EQ(error, "nested deeper than 64 levels");
        EXPECT_EQ(out, 5) << "left untouched";
        // The record reader goes through the same gate.
        Leaf leaf;
        json::ReadReport report;
        EXPECT_FALSE(json::FromText(text, leaf, report, &error));
    }
    json::Json out;
    std::string error;
    // 63 arrays inside the object make exactly 64 levels, the deepest text that is accepted.
    EXPECT_TRUE(json::ParseJson("{\"x\":" + Nested(json::kMaxJsonDepth - 1) + "}", out, error)) << error;
    // Brackets inside texts, escaped quotes included, are not nesting.
    const std::string inText = "{\"x\":\"\\\"" + Nested(70'000) + "\"}";
    EXPECT_TRUE(json::ParseJson(inText, out, error)) << error;
}

TEST(JsonText, LibraryErrorsBecomeAMessageNotAThrow) {
    // In turn: numbers too large for a double in both signs, a text cut off after the colon, a
    // byte that is not valid UTF-8, and no text at all.
    for (const char* text : {R"({"x":1e400})", R"({"x":-1e400})", R"({"x":)", "\xff", ""}) {
        json::Json out;
        std::string error;
        EXPECT_NO_THROW(EXPECT_FALSE(json::ParseJson(text, out, error))) << text;
        // rfind with position 0 can only match at the start, so this is a prefix test that allows
        // any wording after it.
        EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
        // The library's own exception tag must not leak into the message.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(JsonText, ExcerptsStayShortWhateverTheValue) {
    json::Json big = json::Json::array();
    for (int i = 0; i < 200'000; ++i)
        big.push_back(i);
    json::Json deep = json::Json::array();
    // Each round wraps the value in one more array. The result is 61 levels, or 122 brackets when
    // printed, which is too long for an excerpt although within the depth limit.
    for (int i = 0; i < 60; ++i)
        deep = json::Json::array({deep});
    json::Json longText = std::string(100'000, 'x');
    for (const json::Json* value : {&big, &deep, &longText}) {
        const std::string shown = json::Excerpt(*value);
        EXPECT_LE(shown.size(), 63u) << shown;
        EXPECT_TRUE(shown.find("...") != std::string::npos) << shown;
    }
    // A value that fits is shown whole, with no dots.
    EXPECT_EQ(json::Excerpt(json::Json::parse(R"({"a":[1,2],"b":"c"})")), R"({"a":[1,2],"b":"c"})");
}

TEST(JsonText, SettingsNestedTooDeepAreDamageNotACrash) {
    MemoryFileStore files;
    // The main file is damaged by depth alone, while the previous copy is readable, so Load has to
    // move on to that copy.
    files.Put("prefs.json", "{\"firstRun\":" + Nested(70'000) + "}");
    files.Put("prefs.json.prev", R"({"firstRun":1})");
    log::Capture capture;
    PreferenceStore prefs(files);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("firstRun"), 1) << "from the last good copy";
    // The unreadable text is kept under a new name and not thrown away.
    EXPECT_TRUE(files.Get("prefs.json.damaged-1").has_value());
}

// Only a repeat within the same object counts. The path uses zero-based indexes, so the second
// array element gives [1].k, and the same value twice is still a duplicate.
TEST(JsonText, AKeyTwiceInOneObjectIsFoundWithItsPath) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", std::nullopt},  // same names, other objects
        {R"([{"k": 1}, {"k": 2, "k": 3}])", "[1].k"},
        {R"({"a": 1, "a": 1})", "a"},
        {R"("just text")", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(json::FirstDuplicateKey(text), expected) << text;
}

TEST(JsonText, BadContentNamesTheFileAndWhatIsWrong) {
    const auto root = qm::testing::TestTempDir("qm_json_text_content");
    // A run that was stopped early may have left its folder behind, so the test clears it before
    // starting.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Only the start of each message is given, because what the library adds after "not valid
    // JSON: " is its own wording.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"x\":" + Nested(70'000) + "}", "content/bad.json: nested deeper than 64 levels"},
        {R"({"x": 1e400})", "content/bad.json: not valid JSON: "},
        {R"({"a": 1, "b": 2, "a": 3})", "content/bad.json: \"a\" stands twice"},
        {R"({"list": [{"id": 1}, {"id": 2, "name": "x", "id": 3}]})",
         "content/bad.json: \"list[1].id\" stands twice"},
        {R"({"x": {"y": [1, [2], {"z": 0, "z": 1}]}})", "content/bad.json: \"x.y[2].z\" stands twice"},
    };
    ContentFolder folder(root.string());
    for (const auto& [text, message] : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ReadJson opens it.
        std::ofstream(root / "bad.json") << text;
        try {
            folder.ReadJson("bad.json");
            // Reached only when ReadJson did not throw.
            ADD_FAILURE() << "no error for " << message;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qm
