/*
 * Checks how a text row becomes a typed record: ParseRecordInt converts single cells, and
 * DicToObject uses the record's declared fields to place each cell in its member. Bad integer text
 * quietly becomes 0, while a column the record does not declare is an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/config/ConfigMgr.h"
#include "game/config/RecordFields.h"

namespace FrameWork {
namespace {

// The defaults are values that no row here supplies, so a member left untouched can be told from
// one set to 0 or to the empty text.
struct SwordInfo {
    int32_t Id = -1;
    std::string Name = "unset";
    int32_t Cost = -1;

    // Built once on first use; each entry ties a column name to the member it fills.
    static const RecordFields<SwordInfo>& Fields() {
        static const RecordFields<SwordInfo> f{{"Id", &SwordInfo::Id}, {"Name", &SwordInfo::Name}, {"Cost", &SwordInfo::Cost}};
        return f;
    }
};

TEST(ParseRecordInt, ReadsSignedDecimalsWithBlanksAndGivesZeroOtherwise) {
    // Blanks are allowed around the number but not inside it, and a value one past either 32-bit
    // limit gives 0, not a clamped or wrapped number. The lowest value is written as a subtraction
    // because 2147483648 does not fit an int.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"1", 1},          {"1 ", 1},           {" \t42\r\n", 42},   {"+5", 5},           {"-5", -5},
        {"007", 7},        {"-0", 0},           {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"", 0},           {"   ", 0},          {"1.5", 0},          {"abc", 0},          {"12a", 0},
        {"1 2", 0},        {"- 5", 0},          {"+-5", 0},          {"--5", 0},          {"+", 0},
        {"2147483648", 0}, {"-2147483649", 0},  {"99999999999999999999999", 0},           {"0x10", 0},
    };
    for (const auto& [cell, value] : cases) EXPECT_EQ(ParseRecordInt(cell), value) << '"' << cell << '"';
}

TEST(DicToObject, SetsDeclaredColumnsParsingIntegersAndKeepingText) {
    ConfigRow row{{"Id", "1 "}, {"Name", " Sword "}, {"Cost", "1.5"}};
    SwordInfo sword = ConfigMgr::DicToObject<SwordInfo>(row);
    EXPECT_EQ(sword.Id, 1);
    EXPECT_EQ(sword.Name, " Sword ");
    // "1.5" is no integer, so Cost becomes 0 and not its default of -1.
    EXPECT_EQ(sword.Cost, 0);

    // A shorter row leaves the other members as the record's defaults.
    SwordInfo partial = ConfigMgr::DicToObject<SwordInfo>(ConfigRow{{"Name", "Axe"}});
    EXPECT_EQ(partial.Id, -1);
    EXPECT_EQ(partial.Name, "Axe");
}

TEST(DicToObject, FailsOnAnUndeclaredColumnAMissingRowOrADoubleDeclaration) {
    ConfigRow row{{"Id", "1"}, {"Weight", "3"}};
    try {
        ConfigMgr::DicToObject<SwordInfo>(row);
        FAIL() << "an undeclared column must fail";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'Weight'"), std::string::npos) << e.what();
    }
    // The cast gives the null a pointer type, which selects the overload that takes a row pointer.
    EXPECT_THROW(ConfigMgr::DicToObject<SwordInfo>(static_cast<const ConfigRow*>(nullptr)), std::invalid_argument);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_THROW((RecordFields<SwordInfo>{{"Id", &SwordInfo::Id}, {"Id", &SwordInfo::Cost}}), std::logic_error);
}

}  // namespace
}  // namespace FrameWork
