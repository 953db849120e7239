#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/StringHash.h"
#include "game/config/ConfigTable.h"
#include "game/config/RecordFields.h"
#include "game/core/Singleton.h"

namespace FrameWork {

// Every config table of the game, loaded once at start-up: the settings table "ConfigSettings"
// lists the others in its ConfigName column; when all of them are parsed the store raises
// EID_ConfigMgrInit with 1. Lookups answer nullptr until then.
//
// A broken data set stops the load with an error that names the table (and line), and the event
// is never raised: the game does not start on wrong numbers.
class ConfigMgr : public Singleton<ConfigMgr> {
public:
    // Starts loading (again): clears the finished flag and the tables, then asks for the settings.
    void Init() override;

    static bool InitFinished() { return Instance().m_bInitFinished; }
    static std::string_view CurLangKey() { return m_strCurLangKey; }
    // The error that stopped the load, as logged; empty while it goes on and once it finished.
    const std::string& loadError() const { return m_loadError; }

    // The table, or nullptr (warning "[ConfigMgr] <name> cant find") when it is not held or has no rows.
    const ConfigTable* getTable(std::string_view tablename) const;
    // The row with that key, or nullptr; a missing table warns as getTable does.
    const ConfigRow* getLine(std::string_view id, std::string_view tablename) const;
    const ConfigRow* getLine(int32_t id, std::string_view tablename) const;
    // The cell text, or nullptr when the table is missing. A missing row or column throws
    // std::out_of_range naming table, row and column: callers only ask for what the data holds.
    const std::string* getValue(std::string_view id, std::string_view keyname, std::string_view tablename) const;
    const std::string* getValue(int32_t id, std::string_view keyname, std::string_view tablename) const;
    // Lines after the header as first parsed; -1 while loading, 0 for a table not held.
    int32_t getTableLength(std::string_view tablename) const;

    // Every row of the table as a record, in file order: converted on first use and kept until the
    // tables load again. Empty while they load and for a table that is not held.
    template <class T>
    const std::vector<T>& Records(std::string_view tablename) {
        static const std::vector<T> none;
        const std::shared_ptr<const void>* kept = KeptRecordsOf<T>(tablename);
        return kept ? *static_cast<const std::vector<T>*>(kept->get()) : none;
    }
    // The same list, shared: a holder that keeps a row of it keeps it through a reload of the
    // tables. nullptr where Records gives an empty list.
    template <class T>
    std::shared_ptr<const std::vector<T>> SharedRecords(std::string_view tablename) {
        const std::shared_ptr<const void>* kept = KeptRecordsOf<T>(tablename);
        return kept ? std::static_pointer_cast<const std::vector<T>>(*kept) : nullptr;
    }
    // Moves on each time tables start loading, in this store or a later one: what a reader worked
    // out from them holds while it stays the same.
    static uint64_t generation() { return s_generation; }

    // A record made from a row: each column sets the member T::Fields() declares for it (integers
    // parsed, text as is). Throws std::out_of_range naming a column that T does not declare.
    template <class T>
    static T DicToObject(const ConfigRow& row) {
        const RecordFields<T>& fields = T::Fields();
        T record{};
        for (const auto& [column, cell] : row) fields.Set(record, column, cell);
        return record;
    }
    // The same for a looked-up row; a missing row (nullptr) throws std::invalid_argument.
    template <class T>
    static T DicToObject(const ConfigRow* row) {
        if (!row) throw std::invalid_argument("DicToObject: no row (the lookup found none)");
        return DicToObject<T>(*row);
    }

private:
    static constexpr std::string_view m_strCurLangKey = "_cn";

    void LoadSettings();
    void OnSettingsLoaded(const eng::TextAsset& asset);
    void OnTableLoaded(const eng::TextAsset& asset);
    void Finish();
    // Parses and stores the text; false (logged) when the table is unusable.
    bool Store(const eng::TextAsset& asset);
    // The ConfigName of each settings row keyed 1 .. rows - 1; false (logged) when one is missing.
    bool ReadSettingsList(const ConfigTable& settings);
    // Asks for every listed table; false (logged) when the content lacks one.
    bool RequestTables();
    // Logs the error and keeps it as the reason the load stopped; always false.
    bool Stop(const std::string& message);
    const ConfigTable* FindTable(std::string_view tablename) const;

    std::string ConfigSettingscsv = "ConfigSettings.csv";
    std::vector<std::string> SettingsList;
    std::vector<eng::TextAsset> ConfigTextAssets;
    int32_t linestart = 1;
    int32_t rowstart = 0;
    std::string splitword = ",";
    eng::StringMap<ConfigTable> ConfigDictionary;
    eng::StringMap<int32_t> ConfigLongthDictionary;
    // Records(): one list per record type and table.
    template <class T>
    static constexpr char kRecordType = 0;
    struct KeptRecords {
        const char* type;
        const ConfigTable* table;
        std::shared_ptr<const void> records;
    };
    std::vector<KeptRecords> m_records;
    template <class T>
    const std::shared_ptr<const void>* KeptRecordsOf(std::string_view tablename) {
        const ConfigTable* table = getTable(tablename);
        if (!table) return nullptr;
        for (const KeptRecords& kept : m_records)
            if (kept.type == &kRecordType<T> && kept.table == table) return &kept.records;
        auto records = std::make_shared<std::vector<T>>();
        records->reserve(table->size());
        for (const auto& [key, row] : *table) records->push_back(DicToObject<T>(row));
        m_records.push_back({&kRecordType<T>, table, std::move(records)});
        return &m_records.back().records;
    }
    static inline uint64_t s_generation = 0;
    bool m_bInitFinished = false;
    std::string m_loadError;
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

}  // namespace FrameWork
