/*
 * Loads the config tables in two stages and answers lookups on them. Init empties the store and
 * asks for the settings asset; its arrival yields the list of table names, which are checked and
 * then requested. The arriving assets are only collected, and the last one triggers Finish, which
 * parses them, sets the finished flag and raises the event. Any failing step goes through Stop and
 * ends the chain, so the flag stays false and lookups keep answering as if still loading.
 */
#include "game/config/ConfigMgr.h"

#include <charconv>

#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigTableParser.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

namespace FrameWork {
namespace {

// A capacity hint for both dictionaries, not a limit on the number of tables.
constexpr size_t kTableRoom = 19;
constexpr std::string_view kSettingsTable = "ConfigSettings";
constexpr std::string_view kLanguageTables = "LanguagePackage";

// Integer ids are looked up by their decimal text, so 7 finds "7" and never "07".
class IdText {
public:
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // length comes from the end pointer it returns.
    explicit IdText(int32_t id) : size_(std::to_chars(buf_, buf_ + sizeof buf_, id).ptr - buf_) {}
    // Points into this object. A temporary IdText lives to the end of the full expression, which
    // is long enough for passing the view straight to a lookup.
    std::string_view view() const { return {buf_, size_}; }

private:
    char buf_[12];
    size_t size_;
};

// Table callbacks are dropped once the store has been disposed.
template <class Fn>
std::function<void(const eng::TextAsset&)> WhileAlive(const std::shared_ptr<const char>& life, Fn fn) {
    // The callback holds only a weak pointer, so a pending request does not prolong the store's
    // life token, and the check comes before fn touches the captured this.
    return [life = std::weak_ptr<const char>(life), fn = std::move(fn)](const eng::TextAsset& asset) {
        if (!life.expired()) fn(asset);
    };
}

}  // namespace

void ConfigMgr::Init() {
    // Dropped first, since getTable and getTableLength rely on this flag to hide tables that are
    // being replaced.
    m_bInitFinished = false;
    ++s_generation;
    // The kept records refer to tables by address, so they go together with the dictionaries
    // below. Lists handed out by SharedRecords survive in their holders.
    m_records.clear();
    m_loadError.clear();
    ConfigDictionary = {};
    ConfigDictionary.reserve(kTableRoom);
    ConfigLongthDictionary = {};
    ConfigLongthDictionary.reserve(kTableRoom);
    LoadSettings();
    Singleton<ConfigMgr>::Init();
}

void ConfigMgr::LoadSettings() {
    eng::log::Warning(" [ConfigMgr] Awake Get ConfigSettings");
    ResMgr& res = ResMgr::Instance();
    // The store names the missing key as well when the request fails.
    if (!res.Has<eng::TextAsset>(ConfigSettingscsv)) Stop("No Config Data AssetBundle");
    res.LoadAssets<eng::TextAsset>(ConfigSettingscsv,
                                   WhileAlive(life_, [this](const eng::TextAsset& a) { OnSettingsLoaded(a); }));
}

void ConfigMgr::OnSettingsLoaded(const eng::TextAsset& asset) {
    if (asset.text.empty()) {
        Stop("No Config Data AssetBundle");
        return;
    }
    // Store files the table under the asset's own name, not under the key it was requested by,
    // hence the separate check that ConfigSettings is now there.
    if (!Store(asset)) return;
    // FindTable, not getTable: the finished flag is still false here, and getTable would answer
    // nullptr.
    const ConfigTable* settings = FindTable(kSettingsTable);
    if (!settings) {
        Stop("[ConfigMgr] the settings asset '" + asset.name + "' is not named " + std::string(kSettingsTable) +
             "; config loading stops");
        return;
    }
    if (!ReadSettingsList(*settings) || !RequestTables()) return;
    eng::log::Info(" [ConfigMgr] Awake Get Config Data");
}

bool ConfigMgr::ReadSettingsList(const ConfigTable& settings) {
    auto fail = [this](int32_t n, std::string_view fault) {
        return Stop("[ConfigMgr] " + std::string(kSettingsTable) + " row " + std::to_string(n) + " " +
                    std::string(fault) + "; config loading stops");
    };
    // The settings table holds one row more than it lists, keyed outside 1 .. rows - 1.
    for (int32_t n = 1; n < static_cast<int32_t>(settings.size()); ++n) {
        const ConfigRow* row = settings.Find(IdText(n).view());
        if (!row) return fail(n, "is missing");
        auto cell = row->find("ConfigName");
        if (cell == row->end()) return fail(n, "has no ConfigName");
        SettingsList.push_back(cell->second);
    }
    if (SettingsList.empty())
        return Stop("[ConfigMgr] " + std::string(kSettingsTable) + " lists no tables; config loading stops");
    return true;
}

bool ConfigMgr::RequestTables() {
    // Finish is triggered by comparing this list's size with SettingsList, so leftovers from an
    // earlier load would count as arrivals.
    ConfigTextAssets.clear();
    ResMgr& res = ResMgr::Instance();
    // A table the content does not hold never arrives, so waiting for it would wait for ever.
    for (const std::string& name : SettingsList)
        if (!res.Has<eng::TextAsset>(name))
            return Stop("[ConfigMgr] " + std::string(kSettingsTable) + " lists '" + name +
                        "', which is not in the content; config loading stops");
    // A second loop, so that nothing is requested until every name is known to be in the content.
    for (const std::string& name : SettingsList)
        res.LoadAssets<eng::TextAsset>(name, WhileAlive(life_, [this](const eng::TextAsset& a) { OnTableLoaded(a); }));
    return true;
}

void ConfigMgr::OnTableLoaded(const eng::TextAsset& asset) {
    // Kept unparsed until all have arrived; parsing happens in Finish, in order of arrival.
    ConfigTextAssets.push_back(asset);
    eng::log::Info(" [ConfigMgr] " + asset.name);
    // Only the count matters: tables arrive in any order.
    if (ConfigTextAssets.size() >= SettingsList.size()) Finish();
}

void ConfigMgr::Finish() {
    // Gives "LanguagePackage_cn" for the language key "_cn". An asset called "LanguagePackage_en"
    // would contain the prefix but differ from this name, and so be skipped.
    const std::string language = std::string(kLanguageTables) + std::string(m_strCurLangKey);
    for (const eng::TextAsset& asset : ConfigTextAssets) {
        // Texts of the other languages are loaded but not parsed.
        bool otherLanguage = asset.name.find(kLanguageTables) != std::string::npos && asset.name != language;
        // An empty asset does not stop the load. Its table is just not stored, and a later
        // getTable warns about it.
        if (otherLanguage || asset.text.empty()) continue;
        // Store has already logged the error; returning here leaves the flag false and the event
        // unsent.
        if (!Store(asset)) return;
    }
    // Set before the event goes out, so that listeners can already look tables up.
    m_bInitFinished = true;
    EventMgr::DispatchEvent<int>(CoreEvent<int>(ECoreEventType::EID_ConfigMgrInit, 1));
}

bool ConfigMgr::Store(const eng::TextAsset& asset) {
    // Only the first character of splitword separates cells, and the string must not be empty.
    ConfigTableLayout layout{linestart, rowstart, splitword.front()};
    ParsedConfigTable parsed = ParseConfigTable(asset.name, asset.text, layout);
    // Logged before the error is looked at, so the warnings that arose ahead of a fatal line are
    // not lost.
    for (const std::string& warning : parsed.warnings) eng::log::Warning(warning);
    if (!parsed.error.empty()) return Stop("[ConfigMgr] " + parsed.error + "; config loading stops");
    // Kept record lists are matched by table address. Assigning over a table of the same name can
    // leave the address unchanged, and the old records would then pass for the new ones.
    m_records.clear();
    ConfigDictionary.insert_or_assign(asset.name, std::move(parsed.table));
    // Unlike the table above, the length is not replaced when the name is already present: the
    // first one parsed stays.
    ConfigLongthDictionary.try_emplace(asset.name, parsed.length);
    return true;
}

// Returns false so that a failing step can report and leave in one statement.
bool ConfigMgr::Stop(const std::string& message) {
    eng::log::Error(message);
    m_loadError = message;
    return false;
}

const ConfigTable* ConfigMgr::FindTable(std::string_view tablename) const {
    auto it = ConfigDictionary.find(tablename);
    return it == ConfigDictionary.end() ? nullptr : &it->second;
}

const ConfigTable* ConfigMgr::getTable(std::string_view tablename) const {
    // No warning here: asking during the load is answered quietly, while a missing or empty table
    // after it is logged.
    if (!m_bInitFinished) return nullptr;
    const ConfigTable* table = FindTable(tablename);
    if (!table || table->empty()) {
        eng::log::Warning("[ConfigMgr] " + std::string(tablename) + " cant find");
        return nullptr;
    }
    return table;
}

const ConfigRow* ConfigMgr::getLine(std::string_view id, std::string_view tablename) const {
    const ConfigTable* table = getTable(tablename);
    return table ? table->Find(id) : nullptr;
}

const ConfigRow* ConfigMgr::getLine(int32_t id, std::string_view tablename) const {
    return getLine(IdText(id).view(), tablename);
}

// The result points into the stored table, so it must not be kept across Init, which empties the
// dictionary. The exceptions can only arise once the table itself was found.
const std::string* ConfigMgr::getValue(std::string_view id, std::string_view keyname, std::string_view tablename) const {
    const ConfigTable* table = getTable(tablename);
    if (!table) return nullptr;
    const ConfigRow* row = table->Find(id);
    if (!row)
        throw std::out_of_range("[ConfigMgr] table " + std::string(tablename) + " has no row '" + std::string(id) + "'");
    auto cell = row->find(keyname);
    if (cell == row->end())
        throw std::out_of_range("[ConfigMgr] table " + std::string(tablename) + " row '" + std::string(id) +
                                "' has no column '" + std::string(keyname) + "'");
    return &cell->second;
}

const std::string* ConfigMgr::getValue(int32_t id, std::string_view keyname, std::string_view tablename) const {
    return getValue(IdText(id).view(), keyname, tablename);
}

// Counts lines, not rows: with 5 lines after the header, one of them lacking a key, this gives 5
// while the table's size() is 4.
int32_t ConfigMgr::getTableLength(std::string_view tablename) const {
    if (!m_bInitFinished) return -1;
    auto it = ConfigLongthDictionary.find(tablename);
    return it == ConfigLongthDictionary.end() ? 0 : it->second;
}

}  // namespace FrameWork
