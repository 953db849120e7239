#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped large tables are the generator's output: a hand edit of one of them, or a change of
// what the generator reads (CostPower, the rewards) without regenerating, shows up here.
TEST(GenTablesTest, ShippedTablesAreTheGeneratorsOutput) {
    const fs::path content = BRINDLEWICK_CONTENT_DIR;
    const fs::path out = fs::temp_directory_path() / ("bw-gen-tables-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    std::string cmd = "python3 " + (content.parent_path() / "tools" / "gen_tables.py").string() + " --out " +
                      out.string() + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* table : {"Monster", "Chapter", "Unit", "Ability", "AbilityEx", "Signin"}) {
        std::string name = std::string(table) + ".csv";
        EXPECT_EQ(ReadAll(out / name), ReadAll(content / "tables" / name))
            << name << " differs from what tools/gen_tables.py writes: regenerate it";
    }
    fs::remove_all(out);
}

}  // namespace
