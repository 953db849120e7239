#pragma once

#include <string_view>
#include <vector>

namespace FrameWork {

// The config tables the game reads into records, each with its record's columns in declared
// order: what a content table must hold (in any column order) for DicToObject to read its rows.
// Content tools check and write the tables from this list.
class ConfigRecordTables {
public:
    struct Column {
        std::string_view name;
        bool integer;  // a decimal integer cell; otherwise text
    };
    struct Table {
        std::string_view name;  // the table's asset key, e.g. "Ability"
        std::vector<Column> columns;
    };

    static const std::vector<Table>& All();
    // The table of that name, or nullptr.
    static const Table* Find(std::string_view name);
};

}  // namespace FrameWork
