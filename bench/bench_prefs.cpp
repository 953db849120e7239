#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/storage/Prefs.h"

namespace {

// About as many keys as a save holds; the calls cycle through them.
constexpr size_t kKeys = 256;

// A prefs database in a fresh temporary folder, removed afterwards.
class BenchPrefs {
public:
    BenchPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        prefs_ = eng::Prefs::Open(dir_ / "prefs.sqlite3");
        for (size_t i = 0; i < kKeys; ++i) keys_.push_back("SkillLevel_" + std::to_string(i));
    }
    ~BenchPrefs() {
        prefs_.reset();
        std::filesystem::remove_all(dir_);
    }
    BenchPrefs(const BenchPrefs&) = delete;
    BenchPrefs& operator=(const BenchPrefs&) = delete;

    eng::Prefs& prefs() { return *prefs_; }
    const std::string& key(size_t i) const { return keys_[i % kKeys]; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Prefs> prefs_;
    std::vector<std::string> keys_;
};

const std::string kValue = R"({"id":1042,"level":17,"unlocked":true})";

// One more value than keys, so each Set changes what its key held: SQLite skips writing a value
// that is already there, which would measure nothing.
std::vector<std::string> Values() {
    std::vector<std::string> values;
    for (size_t i = 0; i <= kKeys; ++i) values.push_back(kValue + std::to_string(i));
    return values;
}

void BM_PrefsSetString(benchmark::State& state) {
    BenchPrefs db;
    const std::vector<std::string> values = Values();
    size_t i = 0;
    for (auto _ : state) {
        db.prefs().SetString(db.key(i), values[i % values.size()]);
        ++i;
    }
}
BENCHMARK(BM_PrefsSetString);

void BM_PrefsGetString(benchmark::State& state) {
    BenchPrefs db;
    for (size_t i = 0; i < kKeys; ++i) db.prefs().SetString(db.key(i), kValue);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(db.prefs().GetString(db.key(i++)));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsSetInt(benchmark::State& state) {
    BenchPrefs db;
    size_t i = 0;
    int value = 0;
    for (auto _ : state) db.prefs().SetInt(db.key(i++), ++value);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchPrefs db;
    for (size_t i = 0; i < kKeys; ++i) db.prefs().SetInt(db.key(i), static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(db.prefs().GetInt(db.key(i++)));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
