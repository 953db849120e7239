#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/PrefsError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// String and int values under string keys, kept in one SQLite database file. Every Set and Delete
// is committed before it returns, so a crash of the game never loses a write that completed; a
// commit made with Flush::Now is also sent to the disk (and so survives a power loss), carrying
// every commit before it. The game does not wait for the disk: the write-ahead log is flushed, and
// backups are written, on a thread of their own, and closing waits for them. A fault there is
// logged by the next flushing commit or backup, which then waits for the disk itself, so a fault
// that lasts throws from it. A key holds one value of one type: the last Set wins.
// What a read finds is kept until a write through this object changes that key, so the game can ask
// every frame for free; writes by another connection to the same file go unseen (the data folder's
// lock keeps other copies of the game out). Use from one thread.
class Prefs {
public:
    enum class Flush { Later, Now };

    // Opens the database, creating it and its folder when missing. Throws PrefsError when the file
    // cannot be opened for writing or is damaged; such a file is left exactly as it was.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    // Open, and when the file is missing, empty or damaged while a backup (BackUp) is at hand, the
    // newest usable backup takes its place: a damaged file is first set aside as
    // <file>.unreadable (.unreadable.2, ...), never overwritten. Every such step is logged. A
    // damaged file without a usable backup throws as Open does.
    static std::unique_ptr<Prefs> OpenOrRestore(const std::filesystem::path& file);

    // Where BackUp keeps its copies of file: the newest, and the one before it.
    static std::filesystem::path BackupFile(const std::filesystem::path& file);
    static std::filesystem::path PreviousBackupFile(const std::filesystem::path& file);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // An int value reads as its decimal text.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);

    // A string value reads as an int only when it is a whole decimal int in range ("-12", "007";
    // not " 12", "+12", "1.5", "12abc", "" or "9999999999"); otherwise it reads as def.
    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    // The same in 64 bits, for times in seconds; an int value reads alike.
    int64_t GetInt64(std::string_view key, int64_t def = 0) const;
    void SetInt64(std::string_view key, int64_t value);

    // Runs writes (Set and Delete calls) as one transaction: all of them are committed together, or,
    // when writes or the commit itself throws, none of them, and the exception propagates. A failed
    // commit leaves no transaction open, so the next one can succeed.
    void Commit(const std::function<void()>& writes, Flush flush = Flush::Later);
    // Returns once the disk work so far (the flushes of Flush::Now commits, the backups) is done or failed.
    void AwaitDisk();
    // Transactions committed through this connection so far (each Set outside Commit is one).
    uint64_t commits() const { return commits_; }

    // Copies the whole database with SQLite's online backup to BackupFile(); the copy it replaces
    // becomes PreviousBackupFile(). The copy is taken at once and written behind the game's back.
    // Throws PrefsError naming the backup when it cannot be made (or, after a fault behind, written).
    void BackUp();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every entry as one object {key: value}, ints as numbers and strings as strings, keys sorted.
    nlohmann::json Entries() const;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    explicit Prefs(std::filesystem::path file);
    static Db Connect(const std::filesystem::path& file);
    static int CountCommit(void* prefs);
    void CheckIntegrity() const;
    void EnsureSchema() const;
    void Configure();
    Statement Prepare(const char* sql, std::string_view fault, std::optional<PrefsError::Kind> kind = std::nullopt) const;
    std::string QueryText(const char* sql, std::string_view fault) const;
    void Exec(const char* sql, std::string_view fault) const;
    // Steps a kept statement that yields no rows, and resets it for the next use.
    void Run(const Statement& statement, std::string_view fault) const;
    [[noreturn]] void Fail(std::string_view fault, std::optional<PrefsError::Kind> kind = std::nullopt) const;
    // The stored value of key as text (an int as its decimal text), nullopt when there is none.
    const std::optional<std::string>& Read(std::string_view key) const;
    // Drops what reads kept of key, before a write to it.
    void Forget(std::string_view key);
    // Logs and drops a fault of the disk work behind; true when there was one.
    bool FaultBehind();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::filesystem::path file_;
    Db db_;
    uint64_t commits_ = 0;
    // Kept prepared for the calls the game makes all the time.
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    mutable std::unordered_map<std::string, std::optional<std::string>, KeyHash, std::equal_to<>> read_;
    bool wal_ = false;  // the journal is a write-ahead log, which a flush can reach by its name
    // Declared after db_, so its work is done before the database closes.
    BackgroundWriter disk_;
};

}  // namespace eng
