/*
 * Checks how amounts get their unit suffix, against a small Unit table loaded through the real
 * resource and config managers. Each test calls LoadUnits, which starts an engine over the fixture
 * folder and steps it until the tables are in, and then calls the conversions directly. The suffix
 * list and both managers are process-wide state, so the fixture puts back or disposes of what a
 * test touched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/data/CostAndUnit.h"
#include "game/data/LargeNumberModel.h"

namespace {

using FrameWork::ConfigMgr;
using FrameWork::ResMgr;

// The Unit table of tests/fixtures/units: "", K, M, B, T, aa for units 0 to 5.
const std::filesystem::path kUnits = std::filesystem::path(BRINDLEWICK_FIXTURES_DIR) / "units";

class UnitTableTest : public testing::Test {
protected:
    UnitTableTest() : saved_(LargeNumberModel::Extention()) { eng::log::SetQuiet(true); }
    // The managers are singletons that outlive the fixture, so they are disposed of while the
    // engine they were initialised under still exists. The suffix list goes back to the copy taken
    // in the constructor.
    ~UnitTableTest() override {
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
        engine_.reset();
        LargeNumberModel::Extention() = saved_;
    }

    void LoadUnits() {
        eng::Engine::Options options;
        options.contentDir = kUnits.string();
        engine_ = std::make_unique<eng::Engine>(options);
        ASSERT_TRUE(engine_->assets().LoadCatalog(kUnits));
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        // Loading may need several fixed steps after Init. The bound of ten turns a load that
        // never finishes into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_->StepFixed();
        ASSERT_TRUE(ConfigMgr::InitFinished());
    }

    eng::log::Capture capture_;

private:
    std::unique_ptr<eng::Engine> engine_;
    std::vector<std::string> saved_;
};

TEST_F(UnitTableTest, InitTakesTheSuffixesFromTheUnitTableInFileOrder) {
    LargeNumberModel::Extention() = {"", "k"};
    LargeNumberModel::Init();  // the tables are not loaded yet: nothing changes
    EXPECT_EQ(LargeNumberModel::Extention(), (std::vector<std::string>{"", "k"}));

    LoadUnits();
    LargeNumberModel::Init();
    EXPECT_EQ(LargeNumberModel::Extention(), (std::vector<std::string>{"", "K", "M", "B", "T", "aa"}));
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber("1500000"), "1.5M");
    // 2 followed by 18 zeros would need unit 6, one past the last suffix "aa", so the text falls
    // back to exponent form.
    EXPECT_EQ(LargeNumberModel::GetAbbreviationNumber("2" + std::string(18, '0')), "2e18");
}

struct Normalised {
    float num;
    int unit;
    float shownNum;
    int shownUnit;
    std::string suffix;
};

// Takes the conversion as a function pointer so that both directions share one check. The
// expectations don't stop the loop, and the streamed input tells which row failed.
void ExpectNormalised(NumUnitInfo (*convert)(float, int32_t), std::span<const Normalised> cases) {
    for (const Normalised& c : cases) {
        const NumUnitInfo info = convert(c.num, c.unit);
        EXPECT_FLOAT_EQ(info.num, c.shownNum) << c.num << " unit " << c.unit;
        EXPECT_EQ(info.index, c.shownUnit) << c.num << " unit " << c.unit;
        EXPECT_EQ(info.unitStr, c.suffix) << c.num << " unit " << c.unit;
    }
}

TEST_F(UnitTableTest, ConverCostAndUnitStepsUpPast1000AndKeepsOneDecimal) {
    LoadUnits();
    // The step is decided on the unrounded value: 1000001 becomes 1000.001 in unit 1, still above
    // 1000, so it steps again to 1.000001 and shows as 1 M.
    const Normalised cases[] = {
        {1000.f, 0, 1000.f, 0, ""},         // exactly 1000 stays
        {1000.5f, 0, 1.f, 1, "K"},          // 1.0005 to one decimal
        {999.96f, 0, 1000.f, 0, ""},        // rounds up to 1000 without moving on
        {1000000.f, 0, 1000.f, 1, "K"},
        {1000001.f, 0, 1.f, 2, "M"},
        {123456.7f, 0, 123.5f, 1, "K"},     // 123.4567: the 5 goes up
        {1500.f, 3, 1.5f, 4, "T"},
        {0.25f, 2, 0.3f, 2, "M"},           // halves away from zero
        {0.45f, 5, 0.5f, 5, "aa"},          // 0.449999988 is 0.45 at 7 digits
        {-5000.f, 1, -5000.f, 1, "K"},      // only large values step
        {0.f, 0, 0.f, 0, ""},
    };
    ExpectNormalised(CostAndUnit::converCostAndUnit, cases);
}

// What the skills screen shows of an attack: a value below 1 of its unit reads in the unit below.
TEST_F(UnitTableTest, ConverDownAndUpWritesAValueBelowOneInTheUnitItFills) {
    LoadUnits();
    // Going down multiplies by 1000 per unit: 0.0005 in unit 3 is 0.5 in unit 2, then 500 in unit
    // 1. Zero would never reach 1, so it keeps its unit.
    const Normalised cases[] = {
        {0.04f, 1, 40.f, 0, ""},       // an attack of 40 in thousands
        {0.0005f, 3, 500.f, 1, "K"},   // two units down
        {0.9996f, 1, 999.6f, 0, ""},
        {0.25f, 0, 0.3f, 0, ""},       // nothing below unit 0
        {1500.f, 1, 1.5f, 2, "M"},     // up as before
        {0.f, 2, 0.f, 2, "M"},
    };
    ExpectNormalised(CostAndUnit::converDownAndUp, cases);
}

TEST_F(UnitTableTest, AUnitWithoutARowIsALookupError) {
    LoadUnits();
    EXPECT_EQ(CostAndUnit::getUnit(5), "aa");
    // 2e18 is divided by 1000 six times before it is no longer above 1000, which ends at 2 in unit
    // 6, and the table stops at 5.
    EXPECT_THAT([] { CostAndUnit::converCostAndUnit(2e18f, 0); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("Unit has no row '6'")));
    EXPECT_THROW(CostAndUnit::getUnit(-1), std::out_of_range);
    // Infinity stays infinite however often it is divided, so these inputs are expected to be
    // refused as arguments, not as a missing row.
    for (float bad : {NAN, INFINITY})
        EXPECT_THROW(CostAndUnit::converCostAndUnit(bad, 0), std::invalid_argument);
}

}  // namespace
