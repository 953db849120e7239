/*
 * Feeds small table texts to ParseConfigTable and compares what comes back: rows, line count,
 * warnings and error. A case list drives the main test, which flattens each parsed table into a
 * sequence of pairs so that row order is checked along with content. Two further tests cover the
 * line number given for text after the table's end and the lookup of rows by key. Each parse is
 * given the table name T, which is why a T stands inside the expected messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ConfigTableParser.h"

namespace FrameWork {
namespace {

using Row = std::map<std::string, std::string>;
using Rows = std::vector<std::pair<std::string, Row>>;  // in file order
using Texts = std::vector<std::string>;

// One input with its full expected outcome. A non-empty error means the parse must fail with
// exactly that message, and then rows is not compared.
struct Case {
    const char* what;
    std::string text;
    Rows rows;
    int32_t length;
    Texts warnings;
    std::string error;
};

// Keeps the rows in the order the table yields them, but copies each row into a sorted map, so the
// order of cells within a row does not affect the comparison.
Rows Flatten(const ConfigTable& table) {
    Rows rows;
    for (const auto& [key, row] : table) rows.emplace_back(key, Row(row.begin(), row.end()));
    return rows;
}

const std::vector<Case> kCases = {
    {"the example: empty index and duplicate key skipped, shorter line keeps its cells",
     "ID,Name,Cost\n1,Sword,10\n,x,1\n1,Axe,12\n2,Bow",
     {{"1", {{"ID", "1"}, {"Name", "Sword"}, {"Cost", "10"}}}, {"2", {{"ID", "2"}, {"Name", "Bow"}}}},
     4,
     {"[ConfigMgr. getData] Empty Index T, 2", "[ConfigMgr. getData] <color=red>T </color>, 3, ,x,1"},
     ""},
    {"adjacent separators give an empty cell", "A,B,C\na,,b", {{"a", {{"A", "a"}, {"B", ""}, {"C", "b"}}}}, 1, {}, ""},
    {"a trailing separator gives a trailing empty cell", "A,B,C\na,b,", {{"a", {{"A", "a"}, {"B", "b"}, {"C", ""}}}},
     1, {}, ""},
    {"quotes do not protect a comma", "A,B\n\"x,y\"", {{"\"x", {{"A", "\"x"}, {"B", "y\""}}}}, 1, {}, ""},
    {"blanks belong to the cell", "A,B\n1 , x", {{"1 ", {{"A", "1 "}, {"B", " x"}}}}, 1, {}, ""},
    {"a line without separators is one cell", "A\nfoo", {{"foo", {{"A", "foo"}}}}, 1, {}, ""},
    {"LF, CR and CRLF all end lines; a final break adds no line", "A,B\r\n1,x\r2,y\n3,z\r\n",
     {{"1", {{"A", "1"}, {"B", "x"}}}, {"2", {{"A", "2"}, {"B", "y"}}}, {"3", {{"A", "3"}, {"B", "z"}}}},
     3, {}, ""},
    {"an empty second line leaves no rows", "A,B\n\n1,x", {}, 0, {}, ""},
    {"reading stops at the first empty line", "A,B\n1,x\n\n2,y", {{"1", {{"A", "1"}, {"B", "x"}}}}, 1, {}, ""},
    {"skipped lines still count in the length", "A,B\n1,x\n,y\n2,z",
     {{"1", {{"A", "1"}, {"B", "x"}}}, {"2", {{"A", "2"}, {"B", "z"}}}},
     3, {"[ConfigMgr. getData] Empty Index T, 2"}, ""},
    {"keys are text: 07 and 7 are different rows", "Id,V\n07,a\n7,b",
     {{"07", {{"Id", "07"}, {"V", "a"}}}, {"7", {{"Id", "7"}, {"V", "b"}}}}, 2, {}, ""},
    {"an empty first column name is not stored, warned per row", ",B\n1,x\n2,y",
     {{"1", {{"B", "x"}}}, {"2", {{"B", "y"}}}},
     2, {"[ConfigMgr. getData] Empty key T , 0", "[ConfigMgr. getData] Empty key T , 0"}, ""},
    {"a repeated column keeps the first cell", "A,B,B\n1,x,y", {{"1", {{"A", "1"}, {"B", "x"}}}}, 1,
     {"[ConfigMgr. getData] T , B"}, ""},
    {"a dropped duplicate row still warns about its columns first", "A,B,B\n1,x,y\n1,p,q",
     {{"1", {{"A", "1"}, {"B", "x"}}}},
     2,
     {"[ConfigMgr. getData] T , B", "[ConfigMgr. getData] T , B",
      "[ConfigMgr. getData] <color=red>T </color>, 2, 1,x,y"},
     ""},
    {"a line with more cells than the header makes the table unusable", "A,B\n1,x\n2,y,z\n3,w", {{"1", {{"A", "1"}, {"B", "x"}}}},
     3, {}, "T line 3: 3 cells but the header has 2 columns"},
    {"empty text", "", {}, 0, {}, ""},
    {"header only", "A,B", {}, 0, {}, ""},
};

TEST(ConfigTableParser, ReadsTheTableFormat) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ParsedConfigTable parsed = ParseConfigTable("T", c.text);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.length, c.length);
        EXPECT_EQ(parsed.warnings, c.warnings);
        // A table with an error is unusable, so what it holds is left unchecked.
        if (c.error.empty()) {
            EXPECT_EQ(Flatten(parsed.table), c.rows);
        }
    }
}

// The rows a blank line cuts off are not read, but the parse says where they start.
TEST(ConfigTableParser, TellsTheLineOfTheFirstTextAfterTheEnd) {
    const std::pair<const char*, int32_t> cases[] = {
        {"A,B\n1,x\n\n2,y", 4},
        {"A,B\r\n1,x\r\n\r\n\r\n2,y\r\n", 5},
        {"A,B\n\n1,x", 3},
        {"\nA,B", 2},
        {"A,B\n1,x\n", 0},
        {"A,B\n1,x\n\n\r\n", 0},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseConfigTable("T", text).textAfterEnd, line);
    }
}

TEST(ConfigTableParser, LooksRowsUpByKey) {
    ParsedConfigTable parsed = ParseConfigTable("T", "Id,V\n07,a\n7,b");
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(parsed.table.Find("7"), nullptr);
    EXPECT_EQ(parsed.table.Find("7")->at("V"), "b");
    EXPECT_EQ(parsed.table.Find("07")->at("V"), "a");
    EXPECT_EQ(parsed.table.Find("007"), nullptr);
}

}  // namespace
}  // namespace FrameWork
