/*
 * Writes small JSON files into a temporary content folder and checks what the loader makes of
 * them: filled records, or a ContentError that names the file and the field. The sample records, a
 * PropsSO holding a list of CarSO, carry their own ValidateContent rules, so one load covers both
 * reading fields and judging their values. ErrorLoadingProps turns a failed load into its message,
 * which a table of broken files compares word for word. The last tests cover start-up: the logged
 * message and the order in which content folders are tried.
 */
#include "source_dirs.h"
#include "platform/content/content_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/log.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Declares no kOptionalFields, unlike PropsSO. The alpha of tint may still be left out: kCar gives
// only r, g and b, and the loaded colour has alpha 1.
struct CarSO {
    std::string id;
    Vec2 speedRange;
    bool isMoneyCar = false;
    Color tint = Color::White();
};
QM_JSON_RECORD(CarSO, id, speedRange, isMoneyCar, tint)

void ValidateContent(const CarSO& so, const ContentCheck& check) {
    check.NotEmpty("id", so.id);
    check.Require(so.speedRange.x <= so.speedRange.y, "speedRange", "x must not be above y");
}

struct PropsSO {
    float expPerDay = 0;
    int factoriesCount = 0;
    std::string note = "none";
    std::vector<CarSO> cars;
    std::map<std::string, double> costs;
    // Names what a file may leave out: note then keeps "none", while an absent factoriesCount is
    // reported as missing.
    static constexpr const char* kOptionalFields[] = {"note"};
};
QM_JSON_RECORD(PropsSO, expPerDay, factoriesCount, note, cars, costs)

void ValidateContent(const PropsSO& so, const ContentCheck& check) {
    // The cars' own rules are not called here. Messages such as 'cars[0].id' show that the loader
    // checks the entries itself and puts their place in front of the field.
    check.Positive("expPerDay", so.expPerDay);
    check.Range("factoriesCount", so.factoriesCount, 1, 20);
    check.NotEmpty("cars", so.cars);
    check.UniqueIds("cars", so.cars, &CarSO::id);
}

constexpr const char* kCar =
    R"({"id":"sedan","speedRange":{"x":1,"y":2},"isMoneyCar":false,"tint":{"r":1,"g":0,"b":0}})";

// Wraps `fields` in an object that already has valid cars and costs, so a test varies only what
// comes before them. A non-empty `fields` must end with a comma, because "cars" follows directly.
// Doubled braces are how fmt prints a single one.
std::string Props(std::string_view fields) {
    return fmt::format(R"({{{}"cars":[{}],"costs":{{"a":1.5}}}})", fields, kCar);
}

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable array rather than a
        // string literal.
        char pattern[] = "/tmp/qm-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Put creates no folders, and an ofstream fails without an exception when the folder is
        // missing, so this one has to exist first.
        fs::create_directories(root_ + "/balance");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Put(const std::string& relative, std::string_view text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a loader opens the file.
        std::ofstream(root_ + "/" + relative) << text;
    }

    // The message of the ContentError that loading `text` as props throws ("" when none).
    std::string ErrorLoadingProps(std::string_view text) {
        Put("balance/props.json", text);
        try {
            LoadRecord<PropsSO>(ContentFolder(root_), "balance/props.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::string root_;
};

TEST_F(ContentLoaderTest, ReadsAWellFormedFile) {
    // _comment is not a field of PropsSO and is still accepted, while the misspelt expPerDya in
    // the next test is refused.
    Put("balance/props.json", Props(R"("_comment":"ignored","expPerDay":1.5,"factoriesCount":8,)"));
    const PropsSO so = LoadRecord<PropsSO>(ContentFolder(root_), "balance/props.json");
    EXPECT_EQ(so.expPerDay, 1.5f);
    EXPECT_EQ(so.factoriesCount, 8);
    EXPECT_EQ(so.note, "none") << "an optional field left out keeps its default";
    ASSERT_EQ(so.cars.size(), 1u);
    EXPECT_EQ(so.cars[0].speedRange, (Vec2{1, 2}));
    EXPECT_EQ(so.cars[0].tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(so.costs.at("a"), 1.5);
}

TEST_F(ContentLoaderTest, EveryFaultNamesTheFileAndTheField) {
    const std::string file = "content/balance/props.json: ";
    struct Case {
        std::string text;
        std::string message;
    };
    // Some texts hold two faults, which pins the order of the checks. The car with x 3 above y 2
    // and an unknown tint key reports the key, so reading comes before ValidateContent. The car
    // without speedRange.y also has 0 for isMoneyCar, and the earlier field is the one reported. A
    // whole-number field refuses both 2.5 and 3000000000, which is above the int limit of
    // 2147483647, instead of rounding or wrapping.
    const Case cases[] = {
        {"[1]", file + "expected an object, found [1]"},
        {Props(R"("expPerDay":"one","factoriesCount":8,)"),
         file + "field 'expPerDay': expected a number, found \"one\""},
        {Props(R"("expPerDay":null,"factoriesCount":8,)"),
         file + "field 'expPerDay': expected a number, found null"},
        {Props(R"("expPerDay":1,)"), file + "field 'factoriesCount': missing"},
        {Props(R"("expPerDya":1,"expPerDay":1,"factoriesCount":8,)"),
         file + "field 'expPerDya': is not a field here (a typo?)"},
        {Props(R"("expPerDay":1,"factoriesCount":2.5,)"),
         file + "field 'factoriesCount': expected a whole number from -2147483648 to 2147483647, found 2.5"},
        {Props(R"("expPerDay":1,"factoriesCount":3000000000,)"),
         file + "field 'factoriesCount': expected a whole number from -2147483648 to 2147483647, found "
                "3000000000"},
        {Props(R"("expPerDay":1e300,"factoriesCount":8,)"),
         file + "field 'expPerDay': expected a number in range, found 1e+300"},
        {Props(R"("expPerDay":-1,"factoriesCount":8,)"),
         file + "field 'expPerDay': must be above 0, found -1"},
        {Props(R"("expPerDay":1,"factoriesCount":21,)"),
         file + "field 'factoriesCount': must be between 1 and 20, found 21"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":[],"costs":{}})",
         file + "field 'cars': must hold at least one entry"},
        {fmt::format(R"({{"expPerDay":1,"factoriesCount":8,"cars":[{},{}],"costs":{{}}}})", kCar, kCar),
         file + "field 'cars[1]': id 'sedan' is used twice (first at cars[0])"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":[{"id":"","speedRange":{"x":1,"y":2},"isMoneyCar":false,"tint":{"r":1,"g":1,"b":1}}],"costs":{}})",
         file + "field 'cars[0].id': must not be empty"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":[{"id":"a","speedRange":{"x":1},"isMoneyCar":0,"tint":{"r":1,"g":1,"b":1}}],"costs":{}})",
         file + "field 'cars[0].speedRange.y': missing"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":[{"id":"a","speedRange":{"x":3,"y":2},"isMoneyCar":false,"tint":{"r":1,"g":1,"b":1,"alpha":1}}],"costs":{}})",
         file + "field 'cars[0].tint.alpha': is not a field here (a typo?)"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":[{"id":"a","speedRange":{"x":3,"y":2},"isMoneyCar":false,"tint":{"r":1,"g":1,"b":1}}],"costs":{}})",
         file + "field 'cars[0].speedRange': x must not be above y"},
        {R"({"expPerDay":1,"factoriesCount":8,"cars":{},"costs":{"a":"x"}})",
         file + "field 'cars': expected a list, found {}"},
        {fmt::format(R"({{"expPerDay":1,"factoriesCount":8,"cars":[{}],"costs":{{"a":"x"}}}})", kCar),
         file + "field 'costs.a': expected a number, found \"x\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLoadingProps(c.text), c.message) << c.text;

    const std::string notJson = ErrorLoadingProps("{\n\"expPerDay\": 1,\n}");
    EXPECT_EQ(notJson.rfind(file + "not valid JSON: parse error at line 3, column 1", 0), 0u) << notJson;
    fs::remove(root_ + "/balance/props.json");
    try {
        LoadRecord<PropsSO>(ContentFolder(root_), "balance/props.json");
        ADD_FAILURE() << "a missing file must throw";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), file + "file not found (" + root_ + "/balance/props.json)");
    }
    EXPECT_THROW(ContentFolder(root_).ReadJson("../outside.json"), ContentError);
}

TEST_F(ContentLoaderTest, ListFilesNeedEntriesWithDistinctIds) {
    // One folder object serves the whole test while cars.json is rewritten, so each load has to
    // read the file again.
    const ContentFolder folder(root_);
    Put("balance/cars.json",
        fmt::format(
            "[{},{}]", kCar,
            R"({"id":"van","speedRange":{"x":1,"y":1},"isMoneyCar":true,"tint":{"r":0,"g":0,"b":0,"a":0.5}})"));
    const auto cars = LoadRecordList(folder, "balance/cars.json", &CarSO::id);
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[1].tint.a, 0.5f);

    Put("balance/cars.json", fmt::format("[{},{}]", kCar, kCar));
    EXPECT_THROW(LoadRecordList(folder, "balance/cars.json", &CarSO::id), ContentError);
    Put("balance/cars.json", "[]");
    EXPECT_THROW(LoadRecordList<CarSO>(folder, "balance/cars.json"), ContentError);
    Put("balance/cars.json", "{}");
    EXPECT_THROW(LoadRecordList<CarSO>(folder, "balance/cars.json"), ContentError);
}

TEST_F(ContentLoaderTest, ReaderReadsFieldByField) {
    Put("balance/free.json", R"({"max":3,"names":["a","b"],"items":[{"w":1},{"w":"heavy"}],"inner":{"car":)" +
                                 std::string(kCar) + "}}");
    const json::Json root = ContentFolder(root_).ReadJson("balance/free.json");
    const ContentReader reader(root, ContentCheck("content/balance/free.json"));
    EXPECT_EQ(reader.Get<int>("max"), 3);
    EXPECT_EQ(reader.GetOr<int>("absent", 9), 9);
    EXPECT_EQ(reader.Get<std::vector<std::string>>("names").size(), 2u);
    EXPECT_EQ(reader.Object("inner").Get<CarSO>("car").id, "sedan");
    const auto items = reader.Items("items", 2);
    EXPECT_EQ(items[0].Get<float>("w"), 1.0f);
    try {
        // Items accepted this entry: "heavy" fails only here, when it is read as a float.
        items[1].Get<float>("w");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "content/balance/free.json: field 'items[1].w': expected a number, found \"heavy\"");
    }
    EXPECT_THROW(reader.GetOr<int>("names", 0), ContentError) << "present but wrong is still an error";
    EXPECT_THROW(reader.Items("items", 3), ContentError);
    EXPECT_THROW(reader.Get<int>("absent"), ContentError);
}

TEST_F(ContentLoaderTest, StartUpStopsWithTheMessageInsteadOfCrashing) {
    log::Capture capture;
    // none.json is never written. The ContentError thrown inside the callback becomes a false
    // result and one logged error.
    EXPECT_FALSE(
        LoadContentOrExplain([&] { LoadRecord<PropsSO>(ContentFolder(root_), "balance/none.json"); }));
    ASSERT_EQ(capture.Count(log::Level::Error), 1);
    EXPECT_EQ(capture.Lines()[0].text.rfind("Cannot start: content/balance/none.json: file not found", 0),
              0u);
    EXPECT_TRUE(LoadContentOrExplain([] {}));
}

TEST_F(ContentLoaderTest, FindsTheContentFolderInOrder) {
    // Copied into a string at once, because a later setenv or unsetenv may invalidate the pointer
    // from getenv. The variable belongs to the whole process, so it is put back at the end.
    const std::optional<std::string> saved = std::getenv("QM_CONTENT_DIR")
                                                 ? std::optional<std::string>(std::getenv("QM_CONTENT_DIR"))
                                                 : std::nullopt;
    fs::create_directories(root_ + "/bin/content");
    const std::string exe = root_ + "/bin/quenchmoor";

    setenv("QM_CONTENT_DIR", (root_ + "/balance").c_str(), 1);
    EXPECT_EQ(FindContentFolder(root_, exe), root_) << "the command line wins";
    EXPECT_THROW(FindContentFolder(root_ + "/missing", exe), ContentError) << "a wrong option is not skipped";
    EXPECT_EQ(FindContentFolder("", exe), root_ + "/balance");
    setenv("QM_CONTENT_DIR", (root_ + "/missing").c_str(), 1);
    // A variable that names a missing folder is an error, although bin/content exists and would be
    // the next choice.
    EXPECT_THROW(FindContentFolder("", exe), ContentError);
    unsetenv("QM_CONTENT_DIR");
    EXPECT_EQ(FindContentFolder("", exe), root_ + "/bin/content");
    // No content folder lies beside this program path, so the search ends at the source tree's
    // folder.
    EXPECT_EQ(FindContentFolder("", root_ + "/elsewhere/quenchmoor"), QM_SOURCE_CONTENT_DIR);

    if (saved) setenv("QM_CONTENT_DIR", saved->c_str(), 1);
}

}  // namespace
}  // namespace qm::test
