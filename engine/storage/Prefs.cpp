#include "engine/storage/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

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

// Bad contents and a place that cannot be written call for different cures (a backup, or the
// player freeing space or fixing permissions), so the primary result code decides which it is.
PrefsError::Kind KindOf(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return PrefsError::Kind::Damaged;
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return PrefsError::Kind::CannotWrite;
        default:
            return PrefsError::Kind::Other;
    }
}

// The errno behind SQLite's last fault; SQLite's own code stands in when the system gave none.
int ErrorOf(sqlite3* db) {
    if (const int error = sqlite3_system_errno(db)) return error;
    switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_FULL:
            return ENOSPC;
        case SQLITE_READONLY:
            return EROFS;
        case SQLITE_PERM:
            return EACCES;
        default:
            return 0;
    }
}

// SQLite needs to create its journal files beside the database; a folder that refuses them is
// reported as what it is before SQLite reports it as an unopenable (seemingly damaged) file.
void CheckFolderIsWritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::path probe = folder / ("." + file.filename().string() + ".probe.tmp");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        throw PrefsError(file, "cannot write to its folder '" + folder.string() + "': " + std::generic_category().message(error),
                         PrefsError::Kind::CannotWrite, error);
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

// The first free name of <file>.unreadable, <file>.unreadable.2, ...
fs::path AsidePath(const fs::path& file) {
    fs::path aside = file.string() + ".unreadable";
    for (int n = 2; fs::exists(aside); ++n) aside = file.string() + ".unreadable." + std::to_string(n);
    return aside;
}

// Moves the file and its write-ahead log out of the way, keeping both: the log may hold the last
// commits.
fs::path SetAside(const fs::path& file) {
    const fs::path aside = AsidePath(file);
    fs::rename(file, aside);
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal)) fs::rename(wal, aside.string() + "-wal");
    fs::remove(file.string() + "-shm");  // an index SQLite rebuilds from the log; it holds no data
    return aside;
}

fs::path StagedPath(const fs::path& file) { return file.parent_path() / ("." + file.filename().string() + ".restore.tmp"); }

// The first backup that opens and passes every check, copied to StagedPath(file) as a database
// of its own; nullopt when there is none.
std::optional<fs::path> StageBackup(const fs::path& file) {
    const fs::path staged = StagedPath(file);
    for (const fs::path& backup : {Prefs::BackupFile(file), Prefs::PreviousBackupFile(file)}) {
        try {
            const std::optional<std::string> bytes = ReadFile(backup);
            if (!bytes) continue;
            WriteFileAtomically(staged, *bytes);
            Prefs::Open(staged);
            return backup;
        } catch (const std::exception& e) {
            log::Error("backup '" + backup.string() + "' cannot be used: " + e.what());
        }
    }
    std::error_code ignored;
    fs::remove(staged, ignored);
    return std::nullopt;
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
        sqlite3* db = sqlite3_db_handle(statement_);
        throw PrefsError(file_, fault + ": " + Reason(db), KindOf(db), ErrorOf(db));
    }

    sqlite3_stmt* statement_;
    const fs::path& file_;
    std::string_view action_;
    std::optional<std::string_view> key_;
    int bound_ = 0;
};

// The journal's sync level for the commits to come: FULL syncs the write-ahead log at the commit.
class SyncScope {
public:
    SyncScope(sqlite3* db, Prefs::Flush flush) : db_(flush == Prefs::Flush::Now ? db : nullptr) {
        if (db_) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    ~SyncScope() {
        if (db_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

private:
    sqlite3* db_;
};

}  // namespace

void Prefs::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void Prefs::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error)
        throw PrefsError(file, "cannot create its folder '" + folder.string() + "': " + error.message(),
                         PrefsError::Kind::CannotWrite);
    CheckFolderIsWritable(file);
    return std::unique_ptr<Prefs>(new Prefs(file));
}

fs::path Prefs::BackupFile(const fs::path& file) { return file.string() + ".backup"; }

fs::path Prefs::PreviousBackupFile(const fs::path& file) { return file.string() + ".backup.previous"; }

std::unique_ptr<Prefs> Prefs::OpenOrRestore(const fs::path& file) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    const bool empty = exists && fs::file_size(file, error) == 0;
    std::optional<PrefsError> damage;
    if (exists && !empty) {
        try {
            return Open(file);
        } catch (const PrefsError& e) {
            if (e.kind() != PrefsError::Kind::Damaged) throw;
            damage = e;
        }
    }
    if (!damage && !fs::exists(BackupFile(file), error) && !fs::exists(PreviousBackupFile(file), error)) return Open(file);
    CheckFolderIsWritable(file);
    const std::optional<fs::path> backup = StageBackup(file);
    if (!backup) {
        if (damage) throw *damage;
        log::Error("prefs database '" + file.string() + "' is " + (empty ? "empty" : "missing") +
                   " and no backup can be used: starting from an empty database");
        return Open(file);
    }
    std::string what = damage ? std::string(damage->what()) : "prefs database '" + file.string() + "' is " + (empty ? "empty" : "missing");
    if (exists) what += "; it was set aside as '" + SetAside(file).string() + "'";
    fs::rename(StagedPath(file), file);
    log::Error(what + "; loaded the backup '" + backup->string() + "'");
    return Open(file);
}

// Nothing before Configure() writes to a file that holds anything, so a damaged one stays as it was.
Prefs::Prefs(fs::path file) : file_(std::move(file)), db_(Connect(file_)) {
    CheckIntegrity();
    EnsureSchema();
    sqlite3_commit_hook(db_.get(), &Prefs::CountCommit, this);
    constexpr std::string_view kForeign = "not a prefs database";
    constexpr auto kDamaged = PrefsError::Kind::Damaged;
    select_ = Prepare("SELECT value FROM prefs WHERE key = ?1", kForeign, kDamaged);
    upsert_ = Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        kForeign, kDamaged);
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", kForeign, kDamaged);
    deleteAll_ = Prepare("DELETE FROM prefs", kForeign, kDamaged);
    selectAll_ = Prepare("SELECT key, value FROM prefs ORDER BY key", kForeign, kDamaged);
    begin_ = Prepare("BEGIN IMMEDIATE", kForeign, kDamaged);
    commit_ = Prepare("COMMIT", kForeign, kDamaged);
    Configure();
}

Prefs::~Prefs() = default;

Prefs::Db Prefs::Connect(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        throw PrefsError(file, std::string("cannot open: ") + (raw ? Reason(raw) : sqlite3_errstr(rc)),
                         raw ? KindOf(raw) : PrefsError::Kind::Other, raw ? ErrorOf(raw) : 0);
    if (sqlite3_db_readonly(raw, "main") == 1)
        throw PrefsError(file, "cannot open for writing: read-only file", PrefsError::Kind::CannotWrite);
    // Until the file has passed its checks, closing must not copy a left-over write-ahead log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// Done at open so that damage shows at once, not at some later write.
void Prefs::CheckIntegrity() const {
    const std::string verdict = QueryText("PRAGMA quick_check(1)", "cannot read it");
    if (verdict != "ok") throw PrefsError(file_, "damaged: " + verdict, PrefsError::Kind::Damaged);
}

void Prefs::EnsureSchema() const {
    if (QueryText("SELECT count(*) FROM sqlite_schema", "cannot read it") != "0") return;
    Exec(kCreateTable, "cannot create its table");
}

// In WAL with synchronous=NORMAL a commit is one append to the log that a crash of the game cannot
// undo; the log reaches the disk at checkpoints and after the commits made with Flush::Now, so the
// game decides how often it pays for a flush.
void Prefs::Configure() {
    const std::string mode = QueryText("PRAGMA journal_mode=WAL", "cannot set its journal mode");
    wal_ = mode == "wal";
    if (!wal_) log::Warning("prefs database '" + file_.string() + "': journal mode stays " + mode);
    Exec("PRAGMA synchronous=NORMAL", "cannot set its sync mode");
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

Prefs::Statement Prefs::Prepare(const char* sql, std::string_view fault, std::optional<PrefsError::Kind> kind) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) Fail(fault, kind);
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

void Prefs::Run(const Statement& statement, std::string_view fault) const {
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement.get());
        return;
    }
    try {
        Fail(fault);  // reads the reason before the reset clears it
    } catch (...) {
        sqlite3_reset(statement.get());
        throw;
    }
}

// Without a kind given, SQLite's code decides, and its words replace fault: a read that fails for
// want of space or permission must not read as damage.
void Prefs::Fail(std::string_view fault, std::optional<PrefsError::Kind> kind) const {
    std::string what(fault);
    if (!kind) {
        kind = KindOf(db_.get());
        if (*kind == PrefsError::Kind::Damaged) what = "damaged";
        if (*kind == PrefsError::Kind::CannotWrite) what = "cannot write";
    }
    throw PrefsError(file_, what + ": " + Reason(db_.get()), *kind, ErrorOf(db_.get()));
}

int Prefs::CountCommit(void* prefs) {
    ++static_cast<Prefs*>(prefs)->commits_;
    return 0;  // lets the commit go on
}

const std::optional<std::string>& Prefs::Read(std::string_view key) const {
    if (const auto kept = read_.find(key); kept != read_.end()) return kept->second;
    Call call(select_.get(), file_, "read", key);
    call.Bind(key);
    std::optional<std::string> value;
    // SQLite gives an int value as its decimal text, so ints and strings parse alike.
    if (call.Step()) value = call.Text(0);
    return read_.emplace(std::string(key), std::move(value)).first->second;
}

void Prefs::Forget(std::string_view key) {
    if (const auto kept = read_.find(key); kept != read_.end()) read_.erase(kept);
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    const std::optional<std::string>& value = Read(key);
    return value ? *value : std::string(def);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Forget(key);
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

int Prefs::GetInt(std::string_view key, int def) const {
    const std::optional<std::string>& value = Read(key);
    return value ? ParseInt<int>(*value).value_or(def) : def;
}

void Prefs::SetInt(std::string_view key, int value) {
    Forget(key);
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

int64_t Prefs::GetInt64(std::string_view key, int64_t def) const {
    const std::optional<std::string>& value = Read(key);
    return value ? ParseInt<int64_t>(*value).value_or(def) : def;
}

void Prefs::SetInt64(std::string_view key, int64_t value) {
    Forget(key);
    Call call(upsert_.get(), file_, "set", key);
    call.Bind(key);
    call.Bind(value);
    call.Step();
}

void Prefs::Commit(const std::function<void()>& writes, Flush flush) {
    // The log is flushed behind the game's back unless the disk work there failed: then this
    // commit syncs it itself, and throws when the disk still refuses.
    const bool waits = flush == Flush::Now && (!wal_ || FaultBehind());
    const SyncScope sync(db_.get(), waits ? Flush::Now : Flush::Later);
    Run(begin_, "cannot begin a transaction");
    try {
        writes();
        Run(commit_, "cannot commit");
    } catch (...) {
        // A COMMIT that failed (another connection holding a lock) leaves the transaction open,
        // and every later BEGIN would fail behind it.
        if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        read_.clear();  // reads inside the transaction may have seen writes that are gone now
        throw;
    }
    if (flush == Flush::Now && !waits) disk_.Post([log = file_.string() + "-wal"] { FlushFileData(log); });
}

bool Prefs::FaultBehind() {
    const std::optional<std::string> fault = disk_.TakeFault();
    if (fault) log::Error("prefs database '" + file_.string() + "': " + *fault);
    return fault.has_value();
}

void Prefs::AwaitDisk() { disk_.Wait(); }

void Prefs::BackUp() {
    const fs::path backup = BackupFile(file_);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Db copy(raw);
    if (rc != SQLITE_OK) throw PrefsError(backup, "cannot make a backup: " + std::string(sqlite3_errstr(rc)));
    // The copy is made in memory and written as one file: a backup is then either whole or absent.
    sqlite3_backup* run = sqlite3_backup_init(raw, "main", db_.get(), "main");
    if (!run) throw PrefsError(backup, "cannot make a backup: " + Reason(raw));
    sqlite3_backup_step(run, -1);
    if (sqlite3_backup_finish(run) != SQLITE_OK)
        throw PrefsError(backup, "cannot make a backup: " + Reason(raw), KindOf(raw), ErrorOf(raw));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(raw, "main", &size, 0);
    if (!bytes) throw PrefsError(backup, "cannot make a backup: out of memory");
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> owned(bytes, &sqlite3_free);
    std::string copied(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    const auto write = [backup, previous = PreviousBackupFile(file_), copied = std::move(copied)] {
        WriteFileAtomically(backup, copied, previous);
    };
    if (!FaultBehind()) {
        disk_.Post(write);
        return;
    }
    try {
        write();
    } catch (const std::system_error& e) {
        throw PrefsError(backup, e.what(), PrefsError::Kind::CannotWrite, e.code().value());
    }
}

bool Prefs::HasKey(std::string_view key) const { return Read(key).has_value(); }

void Prefs::DeleteKey(std::string_view key) {
    Forget(key);
    Call call(delete_.get(), file_, "delete", key);
    call.Bind(key);
    call.Step();
}

void Prefs::DeleteAll() {
    read_.clear();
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
