/*
 * Checks reading content files as text and as JSON: a byte order mark at the start is dropped,
 * JSON nested past a limit is refused, and a parse error does not quote the file. Each test writes
 * its input into the fixture's temporary folder and hands the returned path straight to the
 * reader. JSON faults come back as strings through a helper, so a test can compare the whole
 * message or search in it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/ContentFile.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

class ContentFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    // The fault ReadContentJson throws, or "" when it reads the file.
    std::string JsonFault(const std::filesystem::path& file) {
        try {
            ReadContentJson(file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    TempDir dir;
};

TEST_F(ContentFileTest, ASpreadsheetsByteOrderMarkIsNotPartOfTheText) {
    EXPECT_EQ(ReadContentText(Write("Unit.csv", "\xEF\xBB\xBFUnitID,Abbreviation\n0,\n")), "UnitID,Abbreviation\n0,\n");
    EXPECT_EQ(ReadContentJson(Write("catalog.json", "\xEF\xBB\xBF{\"assets\": []}"))["assets"], nlohmann::json::array());
    EXPECT_EQ(ReadContentText(Write("Plain.csv", "Id\n\xEF\xBB\xBF")), "Id\n\xEF\xBB\xBF") << "only a leading mark goes";
}

TEST_F(ContentFileTest, JsonNestedTooDeepIsRefusedAtAnyDepthBeyondTheLimit) {
    // Builds valid JSON at any depth: each round opens an object and its children array, and close
    // gains the matching pair.
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"name": "n", "children": [)";
            close += "]}";
        }
        return open + close;
    };
    // Two JSON levels per object: the deepest template allowed is 64 objects deep.
    EXPECT_EQ(JsonFault(Write("Fine.json", nested(kMaxContentDepth / 2))), "");
    // One object past the limit makes 65 objects, or 130 levels. The two huge counts must end in
    // the same message, not in an exhausted stack.
    for (int levels : {kMaxContentDepth / 2 + 1, 10'000, 100'000}) {
        SCOPED_TRACE(levels);
        EXPECT_EQ(JsonFault(Write("Deep.json", nested(levels))), "nested deeper than 128 levels");
    }
}

TEST_F(ContentFileTest, AParseErrorGivesItsPlaceButNotTheFilesText) {
    // The first letter already cannot start a JSON value, hence column 1.
    std::string fault = JsonFault(Write("passwd", "root:x:0:0:root:/root:/bin/bash\n"));
    EXPECT_NE(fault.find("parse error at line 1, column 1"), std::string::npos) << fault;
    EXPECT_EQ(fault.find("root"), std::string::npos) << fault;
}

}  // namespace
}  // namespace eng
