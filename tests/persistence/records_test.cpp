// The save format of every record: written and read back field for field, member order,
// enumerations as numbers, older files without newer members, and tolerance of bad members.
#include <gtest/gtest.h>

#include "records/record_text.h"
#include "records/records.h"

namespace qm {
namespace {

// Writes `record` to save text and reads it back into a new T, failing the calling test on an
// error or a warning; the caller compares the result. EXPECT is used rather than ASSERT because
// gtest's ASSERT macros only work in functions returning void.
template <class T>
T RoundTrip(const T& record) {
    // Starts from defaults, so a member lost on the way shows up only if the record under test
    // holds another value there.
    T back{};
    auto result = FromSaveText(ToSaveText(record), back);
    EXPECT_TRUE(result.ok) << result.error;
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    return back;
}

// A member left at its default here would compare equal even if the text dropped or misread it, so
// a new member of the record needs a distinctive value here as well.
FactoryEntity FullFactory() {
    FactoryEntity f;
    f.id = "factory_3";
    f.level = 2;
    f.isAvailable = f.isBought = true;
    f.isPricesChanged = true;
    f.currExp = 7;
    f.currLvlExp = 9;
    f.timerForBuildLeft = 12.5f;
    f.timerForBuildTotal = 0.1f;
    f.dayEarnings = 1e15;
    // This is the double just above 0.3. Printed with 15 digits it would become 0.3 and read back
    // as a different number; it takes 17 significant digits to survive.
    f.bonusAmount = 0.30000000000000004;
    f.totalEarnings = 123456789.125;
    f.totalEarningsOfCurrDrink = -3;
    f.drinkPriceCoef = 1.1f;
    f.drinkPriceBoxCoef = 3.3f;
    f.timeForChangePrice = 4;
    f.contractSpeedTime = 5;
    // The quotes and the backslash have to be escaped in the text, and ë, which takes more than
    // one byte in UTF-8, has to come back unchanged.
    f.factoryName = "Zoë's \"fizz\" \\ works";
    f.drinkEntity.drinkPackagingEntities = {{"a"}, {"b"}};
    f.drinkEntity.totalEarningsByDays = {1.5, 2.25};
    f.drinkEntity.totalEarnings = 10;
    f.drinkEntity.earningsLastDay = 11;
    f.drinkEntity.drinkPrice = 2.7;
    f.drinkEntity.prevDrinkPrice = 2.6;
    f.drinkEntity.totalLifeDays = 3;
    f.drinkEntity.drinkTypeId = "lemonade";
    f.drinkEntity.drinkPackagingId = "b";
    f.drinkEntity.fluidColor = {0.25f, 0.5f, 0.75f, 0.9f};
    f.drinkEntity.colorsIds = {"color_red", "color_default"};
    f.drinkEntity.labelEntities = {{"label_star", SlotType::label2, 1, {1, 2}, {3, 4}, {5, 6, 7}, {8, 9}}};
    f.drinkEntity.ingredientsId = {"mint", "lime"};
    f.upgradeEntities = {{"recipe", 4, 1.25, 300}, {"production_time", 1, 0, 0}};
    f.tapEntities = {{true, true, true, true, 50, 1, 2, 3, -1}, {}, {}};
    f.storageUsageList = {0.5f, 1.0f / 3.0f};
    f.overload = 40;
    f.criticalOverload = 90;
    f.currDrinkCount = 2;
    f.isOverstoraged = true;
    f.isStopWorking = true;
    f.factoryNumber = 3;
    f.drinksInBox = 2;
    f.maxDrinksInBox = 4;
    f.drinkLevel = 4;
    f.storageBoxesIndexes = {3, 0, 2, 1};
    f.fillingTime = 2.2f;
    f.storageCapacity = 15;
    f.curLotCount = 6;
    f.takenOutBoxes = 1;
    f.empManagement = 10;
    f.empFinance = 11;
    f.empChemistry = 12;
    f.empTechnology = 13;
    return f;
}

TEST(Records, EveryFileRecordRoundTripsFieldForField) {
    GeneralEntity general{
        {}, "2026-01-02 03:04:05 +01:00", "2025-12-31 23:59:59 +01:00", {1, -2, 3}, 3600.5f};
    EXPECT_EQ(RoundTrip(general), general);

    // The default factory comes after the full one, so a value carried over from one list element
    // to the next would be seen.
    FactoryEntitiesHolder factories{{FullFactory(), FactoryEntity{}}};
    EXPECT_EQ(RoundTrip(factories), factories);

    TransportEntity transport{{}, 3, 12, 1.5f, 2.5f, {0.25f, 0.75f}, {{"trucks_speed", 7, 1.5, 99.5}}};
    EXPECT_EQ(RoundTrip(transport), transport);

    CoreDataValuesEntity core;
    core.coinsCount = 1234567.891;
    core.crystalsCount = -4;
    core.totalCoins = 1e300;
    core.curDate = "2026-01-02 03:04:05";
    core.generalLvl = 17;
    core.rewardedLvl = 16;
    core.repairToolsEntity.repairToolsCount = 2;
    core.dailyBonusHolder = {{{DailyBonusType::lab, 40, true}, {DailyBonusType::crystals, 5, false}}, 2, "d"};
    core.notifAdEntities = {{true, 300, 12.5, 2, NotifAdType::quests}};
    core.levelUpReward = {16, 17};
    core.currExpLvl = 12.25f;
    core.fullExpLvl = 240;
    core.needShowRate = core.canShowRate = true;
    core.rateDeniedCount = 2;
    core.nextRateDate = "2026-01-05 00:00:00";
    core.isMusicEnable = true;
    EXPECT_EQ(RoundTrip(core), core);

    LabEntity lab{{}, true,       6000,
                  5,  2441.40625, {{"mint", 50, {}, {1.5, 2.5}, true}, {"ginger", 0, {}, {}, false}}};
    EXPECT_EQ(RoundTrip(lab), lab);

    CustomizationEntity custom{
        {}, {{"color_default", true}}, {{"label_star", false}}, {{"custom_prime_color", true}}};
    EXPECT_EQ(RoundTrip(custom), custom);

    TutorsHolder tutors{{}, {{TutorsType::truck, true}, {TutorsType::employeeDesc, false}}};
    EXPECT_EQ(RoundTrip(tutors), tutors);

    QuestsHolderEntity quests;
    quests.timeForNextQuest = 30;
    quests.fullTime = 45;
    quests.openTimer = 61;
    quests.availableQuestCount = 3;
    quests.completedQuests = 9;
    quests.prevQuestType = QuestTypeEnum::moneyCars;
    quests.currQuests = {{100, 250.5, 50, 1, 10, true, false, false, QuestTypeEnum::allDrinkProducing}};
    QuestCreationEntity creation;
    creation.reward = 7;
    creation.drinkTypeId = "cola";
    creation.ingredientsIds = {"mint"};
    creation.isIngredients = true;
    // This list holds the full creation record, so drinkTypeId and ingredientsIds survive. The
    // same object put into currQuests would lose them, as the test of derived quests below shows.
    quests.currCreationQuests = {creation};
    QuestSpecificProducingEntity specific;
    specific.goalProgress = 40;
    specific.drinkTypeId = "juice";
    quests.currSpecificProducingQuests = {specific};
    quests.timerForSpecialQuest = 600;
    quests.isPreparingSpecial = true;
    quests.specialQuest = {1, 2, 3, 4, 5, false, true, true, QuestTypeEnum::moneyCars};
    quests.specialRewardEntities = {{SpecialRewardType::label, 1, "label_star"},
                                    {SpecialRewardType::crystals, 5, ""}};
    EXPECT_EQ(RoundTrip(quests), quests);
}

TEST(Records, EmptyRecordsRoundTripWithEmptyArraysAndTexts) {
    EXPECT_EQ(RoundTrip(GeneralEntity{}), GeneralEntity{});
    EXPECT_EQ(RoundTrip(FactoryEntitiesHolder{{FactoryEntity{}}}), FactoryEntitiesHolder{{FactoryEntity{}}});
    EXPECT_EQ(RoundTrip(TransportEntity{}), TransportEntity{});
    EXPECT_EQ(RoundTrip(CoreDataValuesEntity{}), CoreDataValuesEntity{});
    EXPECT_EQ(RoundTrip(LabEntity{}), LabEntity{});
    EXPECT_EQ(RoundTrip(CustomizationEntity{}), CustomizationEntity{});
    EXPECT_EQ(RoundTrip(TutorsHolder{}), TutorsHolder{});
    EXPECT_EQ(RoundTrip(QuestsHolderEntity{}), QuestsHolderEntity{});

    // Pins the exact text of an empty record: no spaces, [] for an empty list and 0.0 rather than
    // 0 for a floating-point member.
    EXPECT_EQ(ToSaveText(GeneralEntity{}),
              R"({"gameExitTime":"","firstGameDate":"","lastDaysEarnings":[],"totalGameTime":0.0})");
}

TEST(Records, MembersAreWrittenInDeclarationOrder) {
    EXPECT_EQ(ToSaveText(TransportEntity{}),
              R"({"trucksCount":0,"trucksCapacity":0,"trucksPickingUpTime":0.0,"trucksRestoreTime":0.0,)"
              R"("trucksUsageList":[],"upgradeEntities":[]})");
    auto text = ToSaveText(FactoryEntitiesHolder{{FactoryEntity{}}});
    // A missing nested record is written as an object of defaults.
    EXPECT_NE(text.find(R"("factoryName":"","drinkEntity":{"id":"","factoryId":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("fluidColor":{"r":0.0,"g":0.0,"b":0.0,"a":1.0})"), std::string::npos);
    EXPECT_LT(text.find("\"empFinance\""), text.find("\"empChemistry\""));
}

// Saved files hold the number, so inserting or reordering enumerators ahead of truck would change
// what 18 means in existing saves and break this test. The names are for conversion in code: a
// number outside the enumeration gives an empty name, and an unknown name returns false.
TEST(Records, EnumerationsAreStoredAsTheirNumbers) {
    EXPECT_EQ(ToSaveText(TutorsHolder{{}, {{TutorsType::truck, false}}}),
              R"({"tutorEntities":[{"type":18,"isViewed":false}]})");
    EXPECT_EQ(TutorsTypeName(TutorsType::truck), "truck");
    EXPECT_EQ(TutorsTypeName(TutorsType::employeeDesc), "employeeDesc");
    EXPECT_EQ(TutorsTypeName(static_cast<TutorsType>(99)), "");
    TutorsType parsed{};
    EXPECT_TRUE(TutorsTypeFromName("creationGoToPackaging", parsed));
    EXPECT_EQ(parsed, TutorsType::creationGoToPackaging);
    EXPECT_FALSE(TutorsTypeFromName("nope", parsed));
}

TEST(Records, DerivedQuestInBaseListKeepsOnlyBaseFields) {
    QuestCreationEntity creation;
    creation.reward = 99;
    creation.questTypeEnum = QuestTypeEnum::drinkIngredientsProducing;
    creation.drinkTypeId = "cola";
    creation.ingredientsIds = {"mint"};
    QuestsHolderEntity quests;
    quests.currQuests.push_back(creation);  // stored as its base record

    auto text = ToSaveText(quests);
    // A search of the whole text is enough because currCreationQuests and
    // currSpecificProducingQuests, whose records do have a drink type, are empty here.
    EXPECT_EQ(text.find("drinkTypeId"), std::string::npos);
    EXPECT_EQ(text.find("ingredientsIds"), std::string::npos);
    auto back = RoundTrip(quests);
    ASSERT_EQ(back.currQuests.size(), 1u);
    EXPECT_EQ(back.currQuests[0].reward, 99);
}

TEST(Records, OlderFilesLoadWithDefaultsForMissingMembers) {
    GeneralEntity general;
    // Three deviations in one text: firstGameDate and lastDaysEarnings are absent, totalGameTime
    // is written as the integer 5 though the member is floating point, and somethingNew is not a
    // member of the record. None of them makes the read fail.
    ASSERT_TRUE(FromSaveText(R"({"gameExitTime":"x","totalGameTime":5,"somethingNew":[1,2]})", general).ok);
    EXPECT_EQ(general.gameExitTime, "x");
    EXPECT_EQ(general.firstGameDate, "");
    EXPECT_EQ(general.totalGameTime, 5);

    FactoryEntitiesHolder factories;
    // drinkEntity is absent as a whole, so the nested record keeps its defaults too.
    ASSERT_TRUE(FromSaveText(R"({"mFactories":[{"id":"factory_2","isBought":true}]})", factories).ok);
    ASSERT_EQ(factories.mFactories.size(), 1u);
    EXPECT_TRUE(factories.mFactories[0].isBought);
    EXPECT_EQ(factories.mFactories[0].drinkEntity.drinkTypeId, "");
    EXPECT_TRUE(factories.mFactories[0].tapEntities.empty());

    CoreDataValuesEntity core;
    ASSERT_TRUE(FromSaveText(R"({"coinsCount":5})", core).ok);
    // The default level is 1, not 0, so a missing member has to leave the record's own default in
    // place instead of zeroing it.
    EXPECT_EQ(core.generalLvl, 1);
}

// ok tells that the text was an object, not that every member was usable. Each refused value keeps
// its default and adds one path to unread and one warning, while reading goes on: rewardedLvl,
// after three bad members, still becomes 3. 2.5 is refused for an integer rather than rounded to 2
// or 3, and null counts as a wrong type, not as an absent member.
TEST(Records, WrongTypedMembersKeepTheirDefaultsAndAreReported) {
    CoreDataValuesEntity core;
    auto result =
        FromSaveText(R"({"coinsCount":"lots","crystalsCount":2.5,"generalLvl":null,"rewardedLvl":3})", core);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(core.coinsCount, 0);
    EXPECT_EQ(core.crystalsCount, 0);
    EXPECT_EQ(core.generalLvl, 1);
    EXPECT_EQ(core.rewardedLvl, 3);
    EXPECT_EQ(result.unread, (std::vector<std::string>{"coinsCount", "crystalsCount", "generalLvl"}));
    EXPECT_EQ(result.warnings.size(), 3u);
}

TEST(Records, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
    // The first, second and last are not complete JSON; the array and the quoted text are valid
    // JSON but have no members to fill. All five give ok == false with an error text.
    for (const char* text : {"", "{\"coinsCount\":1", "[1,2]", "\"text\"", "garbage"}) {
        CoreDataValuesEntity core;
        // A value other than the default shows that a failed read neither fills nor resets the
        // record.
        core.coinsCount = 42;
        auto result = FromSaveText(text, core);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(core.coinsCount, 42);
    }
}

}  // namespace
}  // namespace qm
