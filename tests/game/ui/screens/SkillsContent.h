#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"

// The shipped content with the small ability set of tests/fixtures/skills laid over it, in a folder
// of its own made once per test program (the pages, sprites and battle stay the shipped ones).
class SkillsContent {
public:
    static const std::filesystem::path& Dir() {
        static const SkillsContent made(true);
        return made.dir_;
    }
    // The same without the main menu: nothing starts the battle, so no kill changes the gold while
    // a test looks at the skills screen alone.
    static const std::filesystem::path& DirWithoutBattle() {
        static const SkillsContent made(false);
        return made.dir_;
    }

    // A player who starts with this much gold at a stage whose walls outlast the test, so the gold
    // changes only by what the skills screen pays. The combat skill picks of the stages behind him
    // are made, so no pick page covers the screens.
    static void SeedPlayer(eng::Prefs& prefs, const std::string& gold, int stage) {
        nlohmann::ordered_json character = {{"Gold", gold}, {"CurStageLevel", stage}, {"CombatSkillPicks", 100}};
        prefs.SetString("_characterData", character.dump());
    }
    static void SeedPlayer(const std::filesystem::path& prefsFile, const std::string& gold, int stage) {
        std::filesystem::create_directories(prefsFile.parent_path());
        SeedPlayer(*eng::Prefs::Open(prefsFile), gold, stage);
    }

private:
    explicit SkillsContent(bool withMainMenu) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() /
               ("brindlewick-skills-content-" + std::to_string(::getpid()) + (withMainMenu ? "" : "-quiet"));
        fs::remove_all(dir_);
        fs::copy(BRINDLEWICK_CONTENT_DIR, dir_, fs::copy_options::recursive);
        for (const char* table : {"Ability.csv", "AbilityEx.csv"})
            fs::copy_file(fs::path(BRINDLEWICK_FIXTURES_DIR) / "skills" / "tables" / table, dir_ / "tables" / table,
                          fs::copy_options::overwrite_existing);
        SetGlobal("CostPower", "2");
        if (!withMainMenu) fs::remove(dir_ / "templates" / "UIMainMenuPanel.json");
    }
    ~SkillsContent() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void SetGlobal(const std::string& key, const std::string& value) const {
        const auto file = dir_ / "tables" / "Global.csv";
        std::ifstream in(file);
        std::ostringstream out;
        for (std::string line; std::getline(in, line);)
            out << (line.rfind(key + ",", 0) == 0 ? key + "," + value : line) << "\n";
        in.close();
        std::ofstream(file) << out.str();
    }

    std::filesystem::path dir_;
};
