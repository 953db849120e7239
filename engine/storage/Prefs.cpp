#include "engine/storage/Prefs.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// STRICT with an ANY column keeps every value in the type it was set with: an int stays an int and
// the text "12" stays text.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// Another process holding the database (a second copy of the game, a sqlite3 shell) gets this long
// before a call gives up.
constexpr int kBusyTimeoutMs = 2000;

// SQLite's message for the last fault, with the system's reason when there was one.
std::string Reason(sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    if (const int error = sqlite3_system_errno(db)) reason += " (" + std::generic_category().message(error) + ")";
    return reason;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

template <class Int>
std::optional<Int> ParseInt(std::string_view text) {
    Int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// One use of a kept statement: binds its parameters in order, steps it, and resets it on the way
// out so the next use finds it clean. A fault throws PrefsError naming the file, what was being
// done and the key.
class Call {
public:
    Call(sqlite3_stmt* statement, const fs::path& file, std::string_view action,
         std::optional<std::string_view> key = std::nullopt)
        : statement_(statement), file_(file), action_(action), key_(key) {}
    ~Call() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    void Bind(std::string_view text) {
        // An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
        const char* data = text.data() ? text.data() : "";
        Check(sqlite3_bind_text64(statement_, ++bound_, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    void Bind(int value) { Check(sqlite3_bind_int(statement_, ++bound_, value)); }
    void Bind(int64_t value) { Check(sqlite3_bind_int64(statement_, ++bound_, value)); }

    // True while the statement yields rows.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail();
        return false;
    }

    std::string Text(int column) const { return ColumnText(statement_, column); }
    bool IsInt(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() const {
        std::string fault = "cannot " + std::string(action_);
        if (key_) fault += " key '" + std::string(*key_) + "'";
        throw PrefsError(file_, fault + ": " + Reason(sqlite3_db_handle(statement_)));
    }

    sqlite3_stmt* statement_;
    const fs::path& file_;
    std::string_view action_;
    std::optional<std::string_view> key_;
    int bound_ = 0;
};

}  // namespace

void Prefs::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void Prefs::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) throw PrefsError(file, "cannot create its folder '" + folder.string() + "': " + error.message());
    return std::unique_ptr<Prefs>(new Prefs(file));
}

// Nothing before Configure() writes to a file that holds anything, so a damaged one stays as it was.
Prefs::Prefs(fs::path file) : file_(std::move(file)), db_(Connect(file_)) {
    CheckIntegrity();
    EnsureSchema();
    constexpr std::string_view kForeign = "not a prefs database";
    select_ = Prepare("SELECT value FROM prefs WHERE key = ?1", kForeign);
    upsert_ = Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        kForeign);
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", kForeign);
    deleteAll_ = Prepare("DELETE FROM prefs", kForeign);
    selectAll_ = Prepare("SELECT key, value FROM prefs ORDER BY key", kForeign);
    Configure();
}

Prefs::~Prefs() = default;

Prefs::Db Prefs::Connect(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) throw PrefsError(file, std::string("cannot open: ") + (raw ? Reason(raw) : sqlite3_errstr(rc)));
    if (sqlite3_db_readonly(raw, "main") == 1) throw PrefsError(file, "cannot open for writing: read-only file");
    // Until the file has passed its checks, closing must not copy a left-over write-ahead log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// Done at open so that damage shows at once, not at some later write.
void Prefs::CheckIntegrity() const {
    const std::string verdict = QueryText("PRAGMA quick_check(1)", "damaged");
    if (verdict != "ok") throw PrefsError(file_, "damaged: " + verdict);
}

void Prefs::EnsureSchema() const {
    if (QueryText("SELECT count(*) FROM sqlite_schema", "damaged") != "0") return;
    Exec(kCreateTable, "cannot create its table");
}

// WAL commits with one sync of the log; synchronous=FULL makes that sync part of every commit, so
// a completed write survives a power loss too, not only a crash of the game.
void Prefs::Configure() const {
    const std::string mode = QueryText("PRAGMA journal_mode=WAL", "cannot set its journal mode");
    if (mode != "wal") log::Warning("prefs database '" + file_.string() + "': journal mode stays " + mode);
    Exec("PRAGMA synchronous=FULL", "cannot set its sync mode");
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

Prefs::Statement Prefs::Prepare(const char* sql, std::string_view fault) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) Fail(fault);
    return statement;
}

// The first column of the first row sql yields, as text.
std::string Prefs::QueryText(const char* sql, std::string_view fault) const {
    const Statement statement = Prepare(sql, fault);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) Fail(fault);
    return ColumnText(statement.get(), 0);
}

void Prefs::Exec(const char* sql, std::string_view fault) const {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(fault);
}

void Prefs::Fail(std::string_view fault) const {
    throw PrefsError(file_, std::string(fault) + ": " + Reason(db_.get()));
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    Call call(select_.get(), file_, "read", key);
    call.Bind(key);
    return call.Step() ? call.Text(0) : std::string(def);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

int Prefs::GetInt(std::string_view key, int def) const {
    Call call(select_.get(), file_, "read", key);
    call.Bind(key);
    if (!call.Step()) return def;
    // SQLite gives an int value as its decimal text, so ints and strings parse alike.
    return ParseInt<int>(call.Text(0)).value_or(def);
}

void Prefs::SetInt(std::string_view key, int value) {
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

int64_t Prefs::GetInt64(std::string_view key, int64_t def) const {
    Call call(select_.get(), file_, "read", key);
    call.Bind(key);
    if (!call.Step()) return def;
    return ParseInt<int64_t>(call.Text(0)).value_or(def);
}

void Prefs::SetInt64(std::string_view key, int64_t value) {
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

void Prefs::Commit(const std::function<void()>& writes) {
    Exec("BEGIN IMMEDIATE", "cannot begin a transaction");
    try {
        writes();
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Exec("COMMIT", "cannot commit");
}

bool Prefs::HasKey(std::string_view key) const {
    Call call(select_.get(), file_, "read", key);
    call.Bind(key);
    return call.Step();
}

void Prefs::DeleteKey(std::string_view key) {
    Call call(delete_.get(), file_, "delete", key);
    call.Bind(key);
    call.Step();
}

void Prefs::DeleteAll() {
    Call call(deleteAll_.get(), file_, "delete all keys");
    call.Step();
}

nlohmann::json Prefs::Entries() const {
    Call call(selectAll_.get(), file_, "list the keys");
    nlohmann::json entries = nlohmann::json::object();
    while (call.Step()) {
        if (call.IsInt(1)) {
            entries[call.Text(0)] = call.Int(1);
        } else {
            entries[call.Text(0)] = call.Text(1);
        }
    }
    return entries;
}

}  // namespace eng
