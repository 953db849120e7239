/*
 * Boots a headless engine on a content directory, loads the asset catalog and the config tables
 * through it, and turns the inconsistencies it finds into problems that name a table, row, column
 * and fault. Run drives one pass: Load has to succeed first, because the checks after it read
 * their tables from the ConfigMgr singleton and their assets from the engine's store. The checks
 * append to problems_ through Report, either directly or by way of RequireRow and RequireAsset,
 * and carry on after a fault so that one run lists as much as it can. A check that finds its table
 * absent passes over it quietly. The folder kinds gathered during Load decide which asset kinds
 * are looked up at the end. Main prints the problems and turns them into an exit code.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentRoots.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ADMultipleItemInfo.h"
#include "game/config/AbilityExInfo.h"
#include "game/config/AbilityInfo.h"
#include "game/config/ActionConfigInfo.h"
#include "game/config/ActionLinkInfo.h"
#include "game/config/ChapterInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigRecordTables.h"
#include "game/config/ConfigTableParser.h"
#include "game/config/ConfigSettingsInfo.h"
#include "game/config/GlobalData.h"
#include "game/config/HeroInfo.h"
#include "game/config/MonsterInfo.h"
#include "game/config/MonsterResInfo.h"
#include "game/config/ShopInfo.h"
#include "game/config/SigninInfo.h"
#include "game/config/SkillInfo.h"

namespace brindlewick {
namespace {

using eng::AssetKind;
using FrameWork::ConfigMgr;
using FrameWork::ConfigRow;
using FrameWork::ConfigTable;

// The fixed steps Load grants ConfigMgr to finish. Without a bound, a table that never completes
// would hang the check instead of being reported.
constexpr int kMaxLoadFrames = 300;
constexpr std::string_view kPageTable = "UISettings";
constexpr std::string_view kLanguageTable = "LanguagePackage_cn";
constexpr int32_t kFirstSkill = 1001;
constexpr int32_t kFirstChapter = 1001;
// The ActGroup value that marks an action link as the hero's. CheckAbilities demands it of the
// links abilities name, and CheckActions demands at least one link that has it.
constexpr int32_t kHeroGroup = 10;
constexpr int32_t kFirstActionLink = 1001;
// A lower bound: CheckSignin reports fewer rows than this and accepts more.
constexpr size_t kCalendarDays = 30;
// Sets how many levels Tiers::TopPurchase adds up, counted back from the highest level.
constexpr int kLevelsPerPurchase = 100;  // the skills screen's largest mode
constexpr double kWallRadius = 0.1;      // every wall's radius

// The page class of each page id, 1 to 16.
constexpr std::array<std::string_view, 16> kPages = {"UILoading",
                                                     "UIBattle",
                                                     "UISetting",
                                                     "UIMainMenuPanel",
                                                     "UISkills",
                                                     "UIShop",
                                                     "UITreasureRewardPanel",
                                                     "UIEnergyDrinkRewardPanel",
                                                     "UIBoosts",
                                                     "UITipsPanel",
                                                     "UIBoostRewardPanel",
                                                     "UIOfflineRewardPanel",
                                                     "UIGetDiamond",
                                                     "UISignPanel",
                                                     "UIWatchAdsTip",
                                                     "UISkillPick"};
// Valid values run from 0 to one below this count, so 4 is accepted and 5 is reported. The message
// in CheckPages spells the range out and must change with it.
constexpr int kWindowTypes = 5;  // Null, Full, Popup, Tips, Other
constexpr int kMaskTypes = 3;    // None, Mask, NoEffect

// Templates and sounds the game asks for by keys of its own.
constexpr std::string_view kGameTemplates[] = {"Hero_1001",
                                               "Monster_1001",
                                               "Monster_1002",
                                               "Monster_1003",
                                               "Fx_break_Monster_1001",
                                               "Fx_die_Monster_1001",
                                               "Fx_Finger_Touch",
                                               "Fx_Fist_Hit",
                                               "Fx_Foot_Hit",
                                               "PlayerBar",
                                               "EnemyBar",
                                               "Fx_Skill_Arrow",
                                               "Fx_GiantAttackShaker",
                                               "PlayerAtkSoundShoter",
                                               "Fx_Hero_1001_ATK_Hit",
                                               "Assets/Content/_Effects/DamageFonts/DamageTextCritical.prefab",
                                               "Assets/Content/_Effects/DamageFonts/DamageTextNormal.prefab"};
constexpr std::string_view kGameSounds[] = {"bj", "button", "ingame", "coin", "menu_show", "menu_out"};

// Table columns that name an asset.
struct AssetColumn {
    std::string_view table;
    std::string_view column;
    AssetKind kind;
};
// CheckAssets walks this list and hands each cell to RequireAsset. A table column that names an
// asset but has no entry here goes unchecked, so a new one must be added with the kind the catalog
// gives it.
constexpr AssetColumn kAssetColumns[] = {{"Ability", "Icon", AssetKind::Sprite},
                                         {"ADMultipleItem", "Icon", AssetKind::Sprite},
                                         {"Shop", "Icon", AssetKind::Sprite},
                                         {"Signin", "Icon_min", AssetKind::Sprite},
                                         {"Signin", "Icon_max", AssetKind::Sprite},
                                         {"Chapter", "BGId", AssetKind::Scene},
                                         {kPageTable, "uiName", AssetKind::Template},
                                         {"MonsterRes", "Prefab", AssetKind::Template},
                                         {"MonsterRes", "EffectBroke", AssetKind::Template},
                                         {"MonsterRes", "EffectDead", AssetKind::Template},
                                         {"Missile", "MissilePrefab", AssetKind::Template},
                                         {"Missile", "Warning", AssetKind::Template},
                                         {"Missile", "HitEffect", AssetKind::Template},
                                         {"Buff", "BuffSpell", AssetKind::Template},
                                         {"Skill", "SpellEffect", AssetKind::Template}};

// A Global key and the reader of its form; the reader returns a fault for a value that is well
// formed but unusable, else "". Malformed values throw from the GlobalData readers.
struct Setting {
    // A view, not a copy: the entries in Settings point at string literals, which live as long as
    // the program.
    std::string_view key;
    std::function<std::string()> read;
};

// Wraps a reader for which any well-formed value will do. The value is thrown away, so the only
// fault such a setting can show is the exception its reader throws.
template <class Fn>
std::function<std::string()> Reads(Fn fn) {
    return [fn] {
        fn();
        return std::string();
    };
}

// Written as v > 0 rather than a test for v <= 0, so that a NaN is also a fault. The reason given
// follows the rule in the message.
std::string Positive(double v, std::string_view why) { return v > 0 ? "" : "must be above 0: " + std::string(why); }

// Used in both directions by CheckGlobal: a key listed here must have a Global row, and a Global
// row must be listed here. A setting the game starts to read therefore needs an entry, or its row
// is reported as unknown.
const std::vector<Setting>& Settings() {
    using G = GlobalData;
    // Built once, on the first call. The readers fetch their values when they are called, not
    // here, so the list stays right over several runs with different content.
    static const std::vector<Setting> settings = {
        {"ForwardSpeed", [] { return Positive(G::ForwardSpeed(), "the hero walks this many units a second"); }},
        {"ForwardSpeedActUp", [] { return Positive(G::ForwardSpeedActUp(), "the walk clip plays at this speed"); }},
        {"WallPrefabs", Reads(G::WallPrefabs)},
        {"Click_Toincrease_Speed", Reads(G::Click_Toincrease_Speed)},
        {"Frame_detection", [] { return Positive(G::Frame_detection(), "the speed decays every this many frames"); }},
        {"Max_Attack_Speed",
         [] { return G::Max_Attack_Speed() >= G::Initial_Attack_Speed() ? "" : "is below Initial_Attack_Speed"; }},
        {"Initial_Attack_Speed", [] { return Positive(G::Initial_Attack_Speed(), "action times divide by it"); }},
        {"Keep_Refreshing_CD", [] { return Positive(G::Keep_Refreshing_CD(), "the tap period lasts this long"); }},
        {"Frame_Reduction_Speed", Reads(G::Frame_Reduction_Speed)},
        {"Stage_1_Speed", Reads(G::Stage_1_Speed)},
        {"Stage_2_Speed", Reads(G::Stage_2_Speed)},
        {"Stage_3_Speed", Reads(G::Stage_3_Speed)},
        {"CostPower", [] { return G::CostPower() > 1 ? "" : "must be above 1: prices grow by it per level"; }},
        {"ADAbilityLearnTime", Reads(G::ADAbilityLearnTime)},
        {"ADPowerDouble", Reads(G::ADPowerDouble)},
        {"Keep_holding_times",
         [] { return Positive(G::Keep_holding_times(), "the auto-tap fires this often a second"); }},
        {"Keep_holding", Reads(G::Keep_holding)},
        {"Boost_Double_Damage", Reads(G::Boost_Double_Damage)},
        {"ADItemID", Reads(G::ADItemID)},
        {"ADReward", Reads(G::ADReward)},
        {"ADOffline", Reads(G::ADOffline)},
        {"OfflineMaxTime", Reads(G::OfflineMaxTime)},
        {"RewardJar", Reads(G::RewardJar)},
        {"RewardChest", Reads(G::RewardChest)},
        {"RewardChestAD", Reads(G::RewardChestAD)},
        {"ShopFlashTime", [] { return Positive(static_cast<double>(G::ShopFlashTime()), "it is the refresh period"); }},
        {"TablePlaque_OpenCondition", Reads(G::TablePlaque_OpenCondition)},
        {"TablePlaque_Text_CD", Reads(G::TablePlaque_Text_CD)},
        {"TablePlaque_Text_Reward", Reads(G::TablePlaque_Text_Reward)},
        {"TablePlaque_NoAds_CD", Reads(G::TablePlaque_NoAds_CD)},
        {"TablePlaque_NextAds_CD", Reads(G::TablePlaque_NextAds_CD)},
        {"CombatSkillStages", Reads(G::CombatSkillStages)},
        {"CombatSkillOffers", Reads(G::CombatSkillOffers)},
    };
    return settings;
}

// True only when the whole text is one integer in range. "-5" passes; "", "+5", " 5", "5x" and
// "2147483648" do not, since from_chars takes neither a plus sign nor leading blanks and reports
// overflow through ec.
bool IsInt32(std::string_view s) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// Digits of any length, so an amount too large for an int32 still passes, while a sign, a point or
// an empty text does not.
bool IsDigitText(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The cell text, or "" when the row has no such column.
std::string Cell(const ConfigRow& row, std::string_view column) {
    // A missing column and an empty cell look alike in the result. Callers that must tell them
    // apart ask the row itself, as CheckPages does for uiMaskType.
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// The readers' messages begin with their own tag; the problem line names the place already.
std::string Untagged(const std::exception& e) {
    std::string_view s = e.what();
    // "[Tag] bad value" becomes "bad value". A message that opens with a bracket but has no "] "
    // after it is kept whole.
    if (s.starts_with('[') && s.find("] ") != std::string_view::npos) s.remove_prefix(s.find("] ") + 2);
    return std::string(s);
}

// The errors in a captured log, and the store's parse warnings, which are faults of the data too:
// rows and cells it dropped.
std::vector<std::string> LoggedFaults(const std::string& log) {
    std::vector<std::string> faults;
    size_t start = 0;
    // Takes one line per newline found; text after the last newline is not looked at. The step
    // moves start past the newline just used, and a blank line gives an empty view that matches
    // neither prefix.
    for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view line = std::string_view(log).substr(start, end - start);
        // Both level marks are four characters long with their blank, so the same substr(4) drops
        // either. Other warnings are ignored.
        if (line.starts_with("[E] ") || line.starts_with("[W] [ConfigMgr. getData]"))
            faults.emplace_back(line.substr(4));
    }
    return faults;
}

// Every row of the table as a record, with its key; rows the record cannot read are left out (their
// columns are reported on their own).
template <class T>
std::vector<std::pair<std::string, T>> Records(const ConfigTable* table) {
    std::vector<std::pair<std::string, T>> records;
    // A null table gives no records, which lets callers pass the result of Table straight in
    // without a test of their own.
    if (!table) return records;
    for (const auto& [key, row] : *table) {
        try {
            // Only std::out_of_range is taken as an unreadable row. Another exception leaves the
            // loop and ends the run in Run's handler.
            records.emplace_back(key, ConfigMgr::DicToObject<T>(row));
        } catch (const std::out_of_range&) {
        }
    }
    return records;
}

// Large numbers are followed here as log10 of their value: the unit index converCostAndUnit settles
// on for a value (numbers up to 1000 stay in their unit).
int UnitOfLog10(double log10v) { return log10v <= 3 ? 0 : static_cast<int>(std::ceil(log10v / 3 - 1e-9)) - 1; }

// Adds two numbers that are known only by their log10, so that totals far beyond a double can be
// followed. For 3 and 3 it gives 3 + log10(2), about 3.301, the log10 of 2000. Minus infinity
// stands for zero; without the two early returns, two zeros would subtract infinities and give
// NaN.
double Log10Sum(double a, double b) {
    if (a == -HUGE_VAL) return b;
    if (b == -HUGE_VAL) return a;
    double hi = std::max(a, b);
    return hi + std::log10(1 + std::pow(10.0, std::min(a, b) - hi));
}

// The level tiers in file order, which every formula scans.
struct Tiers {
    // Order matters: Of takes the first row that holds a level and multiplies up the rows passed
    // on the way.
    std::vector<AbilityExInfo> rows;
    int32_t maxLevel = 0;

    // Returns the tier that holds the level, and in factor the product of BaseVal over the tiers
    // before it, its own left out. With tiers 1 to 10 (BaseVal 2) and 11 to 20 (BaseVal 3), level
    // 15 returns the second tier with factor 2. A level no tier covers returns null and leaves
    // factor as it was.
    const AbilityExInfo* Of(int32_t level, double* factor) const {
        double d = 1;
        for (const AbilityExInfo& r : rows) {
            if (r.LvStart <= level && level <= r.LvEnd) {
                if (factor) *factor = d;
                return &r;
            }
            d *= r.BaseVal;
        }
        return nullptr;
    }
    // Mantissa of the price of the most expensive purchase: the last 100 levels.
    double TopPurchase(const AbilityInfo& a, double costPower) const {
        double sum = 0;
        // With maxLevel 250 this runs from 151 to 250. With maxLevel 40 the start would be -59, so
        // it is raised to 1; with no tiers maxLevel is 0, the loop does not run and the sum is 0.
        for (int32_t level = std::max(1, maxLevel - kLevelsPerPurchase + 1); level <= maxLevel; ++level) {
            const AbilityExInfo* tier = Of(level, nullptr);
            if (!tier) continue;
            // BaseCost is in thousandths and the price grows by a power of the level: BaseCost
            // 5000 and costPower 2 give 5 * 8 = 40 at level 3. A power beyond a double becomes
            // infinity, which the caller's comparison with the float maximum still catches.
            double price = a.BaseCost / 1000.0 * std::pow(costPower, level);
            // The level that opens a tier costs BaseVal times the plain price.
            sum += level == tier->LvStart ? price * tier->BaseVal : price;
        }
        return sum;
    }
    // Mantissa of the attack of every level up to the top.
    double FullAttack(const AbilityInfo& a) const {
        double sum = 0;
        for (int32_t level = 1; level <= maxLevel; ++level) {
            double d = 1;
            const AbilityExInfo* tier = Of(level, &d);
            if (!tier) continue;
            // Of leaves the tier's own BaseVal out of d, so it is multiplied in here. With BaseAtk
            // 2000 and a first tier of BaseVal 2 and ExVal 5, level 1 adds 2 * 1 * 2 * 5 = 20 and
            // level 2 adds 4.
            double gain = a.BaseAtk / 1000.0 * d * tier->BaseVal;
            sum += level == tier->LvStart ? gain * tier->ExVal : gain;
        }
        return sum;
    }
};

// The highest unit index some kind of number reaches, and the row that reaches it.
struct Reach {
    // -1 means nothing was offered, which makes the loop over units in CheckUnits run zero times.
    int unit = -1;
    std::string table, row, column, what;

    void Offer(int u, std::string_view t, std::string_view r, std::string_view c, std::string_view w) {
        // A tie keeps the earlier offer, so the problem names the first row that reaches the
        // highest unit.
        if (u <= unit) return;
        unit = u;
        table = t;
        row = r;
        column = c;
        what = w;
    }
};

// The sprite names a template or scene gives: "sprite" of images, sprite renderers and particles,
// "spriteAsset" (a folder) of rich labels, and the files of clips' sprite tracks.
void CollectSpriteNames(const nlohmann::json& j, std::set<std::string>& names) {
    // Walks the whole document by recursion. The names go into a set, so a sprite used many times
    // in one file is located and reported once.
    if (j.is_array()) {
        for (const nlohmann::json& item : j) CollectSpriteNames(item, names);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [name, value] : j.items()) {
        if ((name == "sprite" || name == "spriteAsset") && value.is_string()) names.insert(value.get<std::string>());
        // Expects a list of tracks, each an object whose "keys" is a list of pairs; the second
        // item of a pair is the sprite name. Each level is tested before it is indexed, so a file
        // of another shape is passed over rather than throwing.
        if (name == "sprites" && value.is_array())
            for (const nlohmann::json& track : value)
                if (track.is_object() && track.contains("keys") && track["keys"].is_array())
                    for (const nlohmann::json& key : track["keys"])
                        if (key.is_array() && key.size() == 2 && key[1].is_string()) names.insert(key[1].get<std::string>());
        // Goes into each value, including those just matched, because child objects may hold names
        // of their own at any depth.
        CollectSpriteNames(value, names);
    }
}

}  // namespace

// Leaves out the parts that are empty. A Shop fault reads "Shop row 3 column Price: must not be
// negative", while a fault of a whole file is just its name and the fault.
std::string ContentCheck::Problem::Line() const {
    std::string line = table;
    if (!row.empty()) line += " row " + row;
    if (!column.empty()) line += " column " + column;
    return line + ": " + fault;
}

ContentCheck::ContentCheck(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

std::vector<ContentCheck::Problem> ContentCheck::Run() {
    problems_.clear();
    // Keeps engine logging out of the output during the pass. Load picks the faults out of a
    // captured log instead and reports them as problems.
    eng::log::SetQuiet(true);
    {
        // The inner block bounds the engine's life. The checks reach it through Engine::Get, and
        // the two Dispose calls below still run while it exists.
        eng::Engine engine(
            {.contentDir = contentDir_.string(), .documentsDir = {}, .now = {}, .headless = true, .seed = 1});
        try {
            RunChecks();
        } catch (const std::exception& e) {
            // An escaping exception becomes a problem itself. The ones found before it are kept,
            // and Main returns 1 rather than passing content that was only partly checked.
            Report("content check", "", "", std::string("stopped early: ") + e.what());
        }
        // The services outlive the engine; the next run starts from nothing.
        GlobalData::Instance().Dispose();
        ConfigMgr::Instance().Dispose();
    }
    eng::log::SetQuiet(false);
    return problems_;
}

// Without loaded tables there is nothing further to check, so a failed Load ends the pass.
// CheckTablesPresent and CheckColumns come first because the later checks skip absent tables, and
// drop rows their record cannot read, without a word.
void ContentCheck::RunChecks() {
    if (!Load()) return;
    CheckTablesPresent();
    CheckColumns();
    CheckGlobal();
    CheckPages();
    CheckBoostReferences();
    CheckShop();
    CheckSignin();
    CheckAbilities();
    CheckTiers();
    CheckActions();
    CheckCombat();
    CheckSkills();
    CheckUnits();
    CheckAssets();
}

int ContentCheck::Main(const std::filesystem::path& contentDir, std::ostream& out) {
    ContentCheck check(contentDir);
    std::vector<Problem> problems = check.Run();
    for (const Problem& p : problems) out << p.Line() << '\n';
    std::string kinds;
    // Printed because RequireAsset skips a kind that no catalog folder declares. "none" tells the
    // reader that a clean result says nothing about missing assets.
    for (AssetKind kind : check.folderKinds_) kinds += (kinds.empty() ? "" : ", ") + std::string(eng::ToString(kind));
    out << "content check of " << contentDir.string() << ": " << problems.size()
        << " problem(s); assets checked of kinds: " << (kinds.empty() ? "none" : kinds) << std::endl;
    // The exit code: 0 for no problems, 1 for any number of them.
    return problems.empty() ? 0 : 1;
}

bool ContentCheck::Load() {
    // Gathers what the loaders log, since they tell of many faults only there. It is read twice:
    // after a failed catalog load, and after the tables are loaded.
    eng::log::Capture log;
    eng::Engine& engine = eng::Engine::Get();
    if (!engine.assets().LoadCatalog(contentDir_)) {
        for (const std::string& fault : LoggedFaults(log.text())) Report("catalog.json", "", "", fault);
        return false;
    }
    ReadFolderKinds();
    CheckCatalogFiles();
    // What the catalog logged is reported above, from the catalog itself.
    log.Clear();
    ConfigMgr::Instance().Init();
    // Table loading moves forward as the engine steps, so the steps are made by hand here. The
    // loop stops at the first frame on which loading has finished.
    for (int frame = 0; frame < kMaxLoadFrames && !ConfigMgr::InitFinished(); ++frame) engine.StepFixed();
    for (const std::string& fault : LoggedFaults(log.text())) Report("ConfigMgr", "", "", fault);
    if (!ConfigMgr::InitFinished())
        Report("ConfigSettings", "", "",
               "the tables did not finish loading within " + std::to_string(kMaxLoadFrames) +
                   " frames; the game would not start");
    // Faults logged along the way do not make this false: as long as loading finished, the
    // remaining checks still run on what was read.
    return ConfigMgr::InitFinished();
}

void ContentCheck::CheckCatalogFiles() {
    const eng::AssetCatalog& catalog = eng::Engine::Get().assets().catalog();
    for (const std::string& refusal : catalog.refused()) Report("catalog.json", "", "", refusal);
    std::set<std::filesystem::path> seen;
    for (const eng::CatalogEntry& entry : catalog.entries()) {
        // Several catalog entries may share a file. Only the first is checked, so one bad file is
        // not reported once per key.
        if (!seen.insert(entry.file).second) continue;
        if (entry.kind == AssetKind::Text)
            CheckTableText(entry);
        else if (entry.kind == AssetKind::Template || entry.kind == AssetKind::Scene)
            CheckObjectFile(entry);
    }
}

void ContentCheck::CheckTableText(const eng::CatalogEntry& entry) {
    std::string text;
    try {
        text = eng::ReadContentText(entry.file);
    } catch (const std::exception&) {
        return;  // the table's load reports it
    }
    if (int32_t line = FrameWork::ParseConfigTable(entry.key, text).textAfterEnd; line > 0)
        Report(entry.key, "", "",
               "line " + std::to_string(line) + " and the lines after it are never read: the table ends at the empty line before them");
}

void ContentCheck::CheckObjectFile(const eng::CatalogEntry& entry) {
    std::error_code ec;
    // lexically_relative below compares path text without looking at the disk, so links and ".."
    // in the given directory are resolved first. Passing ec keeps a failure here from throwing.
    const std::filesystem::path root = std::filesystem::weakly_canonical(contentDir_, ec);
    const std::string shown = entry.file.lexically_relative(root).generic_string();
    nlohmann::json object;
    try {
        object = eng::ReadContentJson(entry.file);
    } catch (const std::exception& e) {
        Report(shown, "", "", e.what());
        // A file that could not be read has no sprites to look for, so its read error is the one
        // problem it gives.
        return;
    }
    std::set<std::string> sprites;
    CollectSpriteNames(object, sprites);
    for (const std::string& sprite : sprites) {
        try {
            // Called for its exception alone: the path found is dropped, and the message of a
            // failure becomes the end of the problem line.
            eng::Engine::Get().contentRoots().Locate(sprite);
        } catch (const std::exception& e) {
            Report(shown, "", "", "sprite " + Quoted(sprite) + " " + e.what());
        }
    }
}

void ContentCheck::ReadFolderKinds() {
    // Cleared because the same ContentCheck may run again on changed content.
    folderKinds_.clear();
    std::ifstream in(contentDir_ / "catalog.json");
    // The last argument turns exceptions off. A missing or malformed file gives a discarded value,
    // which is not an object, so the next line returns and the set stays empty.
    nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
    if (!catalog.is_object() || !catalog.contains("folders")) return;
    for (const nlohmann::json& folder : catalog["folders"]) {
        if (!folder.is_object() || !folder.contains("kind") || !folder["kind"].is_string()) continue;
        // A kind name that ParseAssetKind does not know is passed over here.
        if (auto kind = eng::ParseAssetKind(folder["kind"].get<std::string>())) folderKinds_.insert(*kind);
    }
}

void ContentCheck::Report(std::string table, std::string row, std::string column, std::string fault) {
    problems_.push_back({std::move(table), std::move(row), std::move(column), std::move(fault)});
}

// Null when ConfigMgr holds no such table, so callers test it or pass it to Records. The table
// belongs to ConfigMgr, which Run disposes of, so the pointer must not be kept past the checks.
const ConfigTable* ContentCheck::Table(std::string_view name) const { return ConfigMgr::Instance().getTable(name); }

void ContentCheck::RequireRow(std::string_view from, std::string_view row, std::string_view column,
                              std::string_view target, std::string_view key, std::string_view what) {
    const ConfigTable* table = Table(target);
    // A missing target table is not reported here; otherwise one absent table would give a problem
    // for every row that refers to it. With the table there, a skill that names buff 7 gives "buff
    // '7' has no Buff row".
    if (!table || table->Find(key)) return;
    Report(std::string(from), std::string(row), std::string(column),
           std::string(what) + " " + Quoted(key) + " has no " + std::string(target) + " row");
}

void ContentCheck::RequireAsset(AssetKind kind, std::string_view key, std::string_view table, std::string_view row,
                                std::string_view column) {
    // An empty cell means no asset is wanted. A kind without a catalog folder is skipped, as its
    // assets would otherwise all be reported as missing.
    if (key.empty() || !folderKinds_.contains(kind)) return;
    const std::string catalogKey = FrameWork::ResMgr::CatalogKey(key);
    if (eng::Engine::Get().assets().Has(catalogKey, kind)) return;
    // Shows the key that was looked up and, when CatalogKey changed it, the text of the cell too,
    // so the maintainer can search for either.
    std::string asked = catalogKey == key ? Quoted(key) : Quoted(catalogKey) + " (for " + Quoted(key) + ")";
    Report(std::string(table), std::string(row), std::string(column),
           std::string(eng::ToString(kind)) + " " + asked + " is not in the catalog");
}

void ContentCheck::CheckTablesPresent() {
    // These two are added by hand; the rest of the list comes from the record tables.
    std::vector<std::string_view> needed = {kPageTable, kLanguageTable};
    for (const auto& t : FrameWork::ConfigRecordTables::All()) needed.push_back(t.name);
    std::vector<std::string> listed;
    for (const auto& [key, settings] : Records<ConfigSettingsInfo>(Table("ConfigSettings")))
        listed.push_back(settings.ConfigName);
    for (std::string_view name : needed) {
        if (Table(name)) continue;
        // Splits two causes that look the same from Table: a name ConfigSettings lists but that
        // yielded no table, and a name it never mentions.
        bool isListed = std::find(listed.begin(), listed.end(), name) != listed.end();
        Report(std::string(name), "", "", isListed ? "has no rows" : "is missing: ConfigSettings does not list it");
    }
}

void ContentCheck::CheckColumns() {
    for (const auto& t : FrameWork::ConfigRecordTables::All()) {
        const ConfigTable* table = Table(t.name);
        if (!table) continue;
        for (const auto& [key, row] : *table) {
            for (const auto& column : t.columns) {
                auto cell = row.find(column.name);
                // At most one fault per cell: a missing cell is not also called a bad integer. An
                // empty cell in an integer column does fail IsInt32 and shows as ''.
                if (cell == row.end())
                    Report(std::string(t.name), key, std::string(column.name), "is missing");
                else if (column.integer && !IsInt32(cell->second))
                    Report(std::string(t.name), key, std::string(column.name),
                           Quoted(cell->second) + " is not an integer");
            }
            std::vector<std::string> unknown;
            for (const auto& [name, cell] : row) {
                bool declared =
                    std::any_of(t.columns.begin(), t.columns.end(), [&](const auto& c) { return c.name == name; });
                if (!declared) unknown.push_back(name);
            }
            // Sorted so that the order of the problems does not depend on how the row's container
            // orders its columns.
            std::sort(unknown.begin(), unknown.end());
            for (const std::string& name : unknown)
                Report(std::string(t.name), key, name, "is not a column of the table: the game cannot read the row");
        }
    }
}

void ContentCheck::CheckGlobal() {
    const ConfigTable* global = Table("Global");
    if (!global) return;
    for (const Setting& s : Settings()) {
        // Looked up before the reader is called, so a missing key gives one plain problem instead
        // of whatever its reader would throw.
        if (!global->Find(s.key)) {
            Report("Global", std::string(s.key), "", "is missing: the game reads this setting");
            continue;
        }
        // A reader either returns a fault or throws one, and both end up on the same row. The
        // Max_Attack_Speed entry reads Initial_Attack_Speed as well, so a malformed initial speed
        // shows up under both keys.
        try {
            if (std::string fault = s.read(); !fault.empty()) Report("Global", std::string(s.key), "value", fault);
        } catch (const std::exception& e) {
            Report("Global", std::string(s.key), "value", Untagged(e));
        }
    }
    for (const auto& [key, row] : *global) {
        bool known = std::any_of(Settings().begin(), Settings().end(), [&](const Setting& s) { return s.key == key; });
        if (!known) Report("Global", key, "", "is not a setting the game reads");
    }
}

void ContentCheck::CheckPages() {
    const ConfigTable* pages = Table(kPageTable);
    if (!pages) return;
    const std::string table(kPageTable);
    for (size_t i = 0; i < kPages.size(); ++i) {
        // Page ids start at 1 while kPages starts at 0: row "1" must be kPages[0], UILoading.
        const std::string id = std::to_string(i + 1);
        const ConfigRow* row = pages->Find(id);
        if (!row) {
            Report(table, id, "", "is missing: page " + std::string(kPages[i]) + " cannot open");
            continue;
        }
        auto cell = [row](std::string_view column) { return Cell(*row, column); };
        if (cell("uiName") != kPages[i])
            Report(table, id, "uiName",
                   "is " + Quoted(cell("uiName")) + "; page " + id + " is " + std::string(kPages[i]));
        // Text that is not an integer reads as 0, so a missing or malformed uiMode is caught by
        // this same test.
        if (FrameWork::ParseRecordInt(cell("uiMode")) != 1)
            Report(table, id, "uiMode", "must be 1: only such pages open");
        int32_t window = FrameWork::ParseRecordInt(cell("uiWindowType"));
        // The range alone is not enough: bad text reads as 0, which is a valid window type, so
        // IsInt32 has to tell the two apart. A missing cell is empty text and fails too.
        if (!IsInt32(cell("uiWindowType")) || window < 0 || window >= kWindowTypes)
            Report(table, id, "uiWindowType", Quoted(cell("uiWindowType")) + " is not a window type (0 to 4)");
        int32_t mask = FrameWork::ParseRecordInt(cell("uiMaskType"));
        // Unlike uiWindowType, this column may be left out; it is judged only when the row has it.
        if (row->contains("uiMaskType") && (!IsInt32(cell("uiMaskType")) || mask < 0 || mask >= kMaskTypes))
            Report(table, id, "uiMaskType", Quoted(cell("uiMaskType")) + " is not a mask type (0 to 2)");
    }
    if (const ConfigTable* language = Table(kLanguageTable))
        for (const auto& [key, row] : *language)
            if (!row.contains("Language")) Report(std::string(kLanguageTable), key, "Language", "is missing");
}

void ContentCheck::CheckBoostReferences() {
    const ConfigTable* global = Table("Global");
    if (!global) return;
    // Malformed values are reported by CheckGlobal; only well-formed ones are followed here.
    auto follow = [&](std::string_view key, std::string_view target, std::string_view what, auto read) {
        if (!global->Find(key)) return;
        try {
            RequireRow("Global", key, "value", target, read(), what);
        } catch (const std::exception&) {
        }
    };
    follow("Keep_holding", "ADMultipleItem", "boost item", [] { return std::to_string(GlobalData::Keep_holding()); });
    follow("Boost_Double_Damage", "ADMultipleItem", "boost item",
           [] { return std::to_string(GlobalData::Boost_Double_Damage()); });
    follow("ADItemID", "ADMultipleItem", "boost item", [] { return std::to_string(GlobalData::ADItemID()); });
    // Holds a list of ids rather than one, so it cannot go through follow; the rules are the same.
    if (global->Find("CombatSkillOffers")) {
        try {
            for (int32_t id : GlobalData::CombatSkillOffers())
                RequireRow("Global", "CombatSkillOffers", "value", "Skill", std::to_string(id), "combat skill");
        } catch (const std::exception&) {
        }
    }
    follow("TablePlaque_OpenCondition", "Ability", "skill",
           [] { return std::to_string(GlobalData::TablePlaque_OpenCondition().skillId); });
    // The wall list is read below without a try, so the row and its value cell are confirmed
    // first.
    if (!global->Find("WallPrefabs") || !global->Find("WallPrefabs")->contains("value")) return;
    for (const std::string& wall : GlobalData::WallPrefabs())
        RequireRow("Global", "WallPrefabs", "value", "MonsterRes", wall, "wall");
}

void ContentCheck::CheckShop() {
    for (const auto& [key, offer] : Records<ShopInfo>(Table("Shop"))) {
        std::vector<std::string> items = GlobalData::Split(offer.ItemID);
        switch (offer.Type) {
            // Type 3 sells gold, so Time is what counts and ItemID is not looked at.
            case 3:
                if (offer.Time <= 0)
                    Report("Shop", key, "Time", "must be above 0: the gold is this many seconds of attack");
                break;
            case 2:
                if (items.size() != 1) Report("Shop", key, "ItemID", "must name one boost item for an offer of type 2");
                // Type 2 has the rule of a single item on top of those for type 1, so its items go
                // on to the same test of ids and rows.
                [[fallthrough]];
            case 1:
                for (const std::string& item : items) {
                    if (IsInt32(item))
                        RequireRow("Shop", key, "ItemID", "ADMultipleItem", item, "boost item");
                    else
                        Report("Shop", key, "ItemID", Quoted(item) + " is not a boost item id");
                }
                break;
            default:
                Report("Shop", key, "Type", "must be 1 (random boost), 2 (one boost) or 3 (gold)");
        }
        if (offer.Price < 0) Report("Shop", key, "Price", "must not be negative");
    }
}

void ContentCheck::CheckSignin() {
    const ConfigTable* signin = Table("Signin");
    if (!signin) return;
    // Only a shortage is a fault. The rows that are there are still checked one by one below.
    if (signin->size() < kCalendarDays)
        Report("Signin", "", "",
               "has " + std::to_string(signin->size()) + " days; the calendar has " + std::to_string(kCalendarDays));
    for (const auto& [key, day] : Records<SigninInfo>(signin)) {
        std::vector<std::string> reward = GlobalData::Split(day.Reward);
        switch (day.MissionType) {
            case 1:
                // Gold is tested as digits because an amount may be larger than an int32 holds;
                // diamonds, below, must fit one.
                if (!IsDigitText(day.Reward))
                    Report("Signin", key, "Reward", Quoted(day.Reward) + " is not an amount of gold");
                break;
            case 2:
                if (!IsInt32(day.Reward))
                    Report("Signin", key, "Reward", Quoted(day.Reward) + " is not a number of diamonds");
                break;
            case 3:
                // The size is tested first so that reward[0] and reward[1] exist. "12;3" stands
                // for three of boost item 12, and only the 12 is looked up.
                if (reward.size() != 2 || !IsInt32(reward[0]) || !IsInt32(reward[1]))
                    Report("Signin", key, "Reward", Quoted(day.Reward) + " is not '<boost item>;<count>'");
                else
                    RequireRow("Signin", key, "Reward", "ADMultipleItem", reward[0], "boost item");
                break;
            default:
                Report("Signin", key, "MissionType", "must be 1 (gold), 2 (diamonds) or 3 (a boost)");
        }
        if (day.AdPower < 1)
            Report("Signin", key, "AdPower", "must be at least 1: the video claim pays this many times");
    }
}

void ContentCheck::CheckAbilities() {
    const ConfigTable* abilities = Table("Ability");
    if (!abilities) return;
    if (!abilities->Find(std::to_string(kFirstSkill)))
        Report("Ability", std::to_string(kFirstSkill), "", "is missing: every player starts with it");
    const ConfigTable* links = Table("ActionLink");
    // Highest values among the rows passed so far. The comparisons below depend on the order of
    // the table, not on the ids.
    int32_t lastStage = 0;
    int32_t highestUnit = 0;
    for (const auto& [key, a] : Records<AbilityInfo>(abilities)) {
        const std::string link = std::to_string(a.ActionLink);
        RequireRow("Ability", key, "ActionLink", "ActionLink", link, "action link");
        // The ability's own key is the reference here: AbilityName must have a row under the same
        // id.
        RequireRow("Ability", key, "Id", "AbilityName", key, "ability");
        // The row is null when the table or the link is missing. RequireRow above deals with that,
        // so only a link that exists is tested for its group.
        if (const ConfigRow* row = links ? links->Find(link) : nullptr;
            row && FrameWork::ParseRecordInt(Cell(*row, "ActGroup")) != kHeroGroup)
            Report("Ability", key, "ActionLink",
                   "action link " + link + " is not in group " + std::to_string(kHeroGroup) + ", the hero's");
        if (a.AtkUnit != a.CostUnit)
            Report("Ability", key, "AtkUnit", "differs from CostUnit: the attack total counts the attack in CostUnit");
        // Compared with the highest unit so far, not with the row just before: units 0, 2, 1, 1
        // give a problem for both of the last two rows.
        if (a.CostUnit < highestUnit)
            Report("Ability", key, "CostUnit",
                   "is below an earlier ability's " + std::to_string(highestUnit) +
                       ": the attack total shifts a lower unit by one unit at most");
        if (a.NeedStage < lastStage)
            Report("Ability", key, "NeedStage",
                   "is below the ability before it: the list opens abilities in table order");
        // A cell that is not an integer reads as 0 and is reported as such already.
        const ConfigRow& row = *abilities->Find(key);
        // Goes back to the raw cells because the record holds 0 both for a real 0 and for bad
        // text, and only the real one should be reported here.
        for (std::string_view column : {"BaseCost", "BaseAtk"})
            if (IsInt32(Cell(row, column)) && FrameWork::ParseRecordInt(Cell(row, column)) <= 0)
                Report("Ability", key, std::string(column), "must be above 0");
        // Raised after the tests, so a row is held only against earlier ones, and by max, so a row
        // that is too low does not lower the bar for those after it.
        lastStage = std::max(lastStage, a.NeedStage);
        highestUnit = std::max(highestUnit, a.CostUnit);
    }
}

void ContentCheck::CheckTiers() {
    // The first level not yet covered. After a tier of 1 to 10 it is 11, so a next tier that
    // starts at 12 leaves a gap and one that starts at 10 overlaps; both are reported.
    int32_t next = 1;
    for (const auto& [key, tier] : Records<AbilityExInfo>(Table("AbilityEx"))) {
        if (tier.LvStart != next)
            Report("AbilityEx", key, "LvStart",
                   "must be " + std::to_string(next) + ": the tiers cover the levels in order");
        if (tier.LvEnd < tier.LvStart) Report("AbilityEx", key, "LvEnd", "is below LvStart");
        if (tier.BaseVal < 1) Report("AbilityEx", key, "BaseVal", "must be at least 1: it multiplies every later gain");
        if (tier.ExVal < 1)
            Report("AbilityEx", key, "ExVal", "must be at least 1: it multiplies the tier's first gain");
        if (tier.Reward < 0) Report("AbilityEx", key, "Reward", "must not be negative");
        // Goes on from the end this row gives, even when its start was wrong, so one gap yields
        // one problem instead of one for each later tier.
        next = tier.LvEnd + 1;
    }
}

void ContentCheck::CheckActions() {
    const ConfigTable* links = Table("ActionLink");
    if (!links) return;
    if (!links->Find(std::to_string(kFirstActionLink)))
        Report("ActionLink", std::to_string(kFirstActionLink), "", "is missing: a new hero's attack total names it");
    bool heroGroup = false;
    for (const auto& [key, link] : Records<ActionLinkInfo>(links)) {
        heroGroup = heroGroup || link.ActGroup == kHeroGroup;
        if (link.ActList.empty()) Report("ActionLink", key, "ActList", "is empty: the hero would have no attack");
        // The test for an empty list inside the loop keeps it from also being reported as an
        // action with an empty name, whatever Split returns for it.
        for (const std::string& action : GlobalData::Split(link.ActList))
            if (!link.ActList.empty()) RequireRow("ActionLink", key, "ActList", "ActionConfig", action, "action");
    }
    if (!heroGroup)
        Report("ActionLink", "", "ActGroup", "no link is in group " + std::to_string(kHeroGroup) + ", the hero's");
    for (const auto& [key, action] : Records<ActionConfigInfo>(Table("ActionConfig"))) {
        if (action.TotalFrame <= 0) Report("ActionConfig", key, "TotalFrame", "must be above 0");
        // Both ends count: a strike on frame 1 or on the very last frame is accepted.
        if (action.HitFrame <= 0 || action.HitFrame > action.TotalFrame)
            Report("ActionConfig", key, "HitFrame", "must lie in 1 to TotalFrame: else the strike never lands");
    }
}

void ContentCheck::CheckCombat() {
    if (const ConfigTable* heroes = Table("Hero")) {
        const std::string id = std::to_string(GlobalData::DefaultHero());
        if (!heroes->Find(id)) Report("Hero", id, "", "is missing: it is the hero");
        for (const auto& [key, hero] : Records<HeroInfo>(heroes)) {
            double scale = hero.Scale * 0.001;
            // Only the default hero is held to this. Scale, AtkRange and Radius are in
            // thousandths: with Scale 1000 and Radius 500, the range must come to at least 0.5 +
            // 0.1 = 0.6, so an AtkRange of 600 is about the limit and 550 is reported.
            if (key == id && hero.AtkRange * scale * 0.001 < hero.Radius * scale * 0.001 + kWallRadius)
                Report("Hero", id, "AtkRange",
                       "does not reach past Radius and the wall's 0.1: the hero would never strike");
        }
    }
    const ConfigTable* chapters = Table("Chapter");
    const ConfigTable* monsters = Table("Monster");
    if (chapters && !chapters->Find(std::to_string(kFirstChapter)))
        Report("Chapter", std::to_string(kFirstChapter), "", "is missing: every player starts in it");
    for (const auto& [key, chapter] : Records<ChapterInfo>(chapters)) {
        if (chapter.StageCount <= 0) Report("Chapter", key, "StageCount", "must be above 0");
        int32_t missing = 0, first = 0;
        // Stage levels run from 1 to StageCount inclusive, and MonsterLevel turns each into a
        // Monster key. Without a Monster table the loop does not run, so the chapter is not blamed
        // for it.
        for (int32_t level = 1; monsters && level <= chapter.StageCount; ++level) {
            if (monsters->Find(std::to_string(chapter.MonsterLevel(level)))) continue;
            if (missing++ == 0) first = level;
        }
        // One problem for the whole chapter rather than one per level: if levels 48 to 50 of 50
        // lack a row, it says 3 are missing and the first is 48.
        if (missing > 0)
            Report("Chapter", key, "StageCount",
                   std::to_string(missing) + " stage levels have no Monster row (the first " + std::to_string(first) +
                       "): they are skipped");
    }
    for (const auto& [key, monster] : Records<MonsterInfo>(monsters))
        if (monster.Health <= 0) Report("Monster", key, "Health", "must be above 0");
    // Only walls with BrokeType 0 need the effect; with another value the cell may be empty.
    for (const auto& [key, wall] : Records<MonsterResInfo>(Table("MonsterRes")))
        if (wall.BrokeType == 0 && wall.EffectBroke.empty())
            Report("MonsterRes", key, "EffectBroke",
                   "is empty: a wall without BrokeType shows its damage by this effect");
}

void ContentCheck::CheckSkills() {
    for (const auto& [key, skill] : Records<SkillInfo>(Table("Skill"))) {
        // 0 means the skill has no buff, so it is not looked up. Missile follows the same rule.
        if (skill.Buff1Id != 0) RequireRow("Skill", key, "Buff1Id", "Buff", std::to_string(skill.Buff1Id), "buff");
        if (skill.Missile != 0)
            RequireRow("Skill", key, "Missile", "Missile", std::to_string(skill.Missile), "missile");
    }
}

void ContentCheck::CheckUnits() {
    const ConfigTable* units = Table("Unit");
    if (!units) return;
    // The suffixes are read in file order: row i must be unit i.
    int32_t index = 0;
    for (const auto& [key, row] : *units) {
        // The position decides, not the key. If the file holds units 0, 1 and 3, the last is
        // reported as row 2, and the rows after it are reported as well, since they have all moved
        // up by one.
        if (key != std::to_string(index))
            Report("Unit", key, "UnitID",
                   "is row " + std::to_string(index) + " of the file: the suffixes are read in file order");
        ++index;
    }
    // Kept apart so that each kind of number can be reported with its own source, even when
    // several run past the last unit.
    Reach monsterUnit, gold, prices, rewards;
    double banked = -HUGE_VAL;
    for (const auto& [key, m] : Records<MonsterInfo>(Table("Monster"))) {
        monsterUnit.Offer(m.HpUnit, "Monster", key, "HpUnit", "wall hit points");
        // Health is in thousandths of its unit and a unit is a factor of 1000, hence 3 per unit:
        // Health 5000 in unit 2 is log10(5) + 6, about 6.7, or five million. Health of 0 or less
        // has no finite logarithm and is left out; CheckCombat reports it.
        if (m.Health > 0) banked = Log10Sum(banked, std::log10(m.Health * 0.001) + 3.0 * m.HpUnit);
    }
    // A total of about 6.7 lands in unit 2, while exactly 6 stays in unit 1 as 1000 of it. The row
    // is left empty because the sum belongs to the table as a whole.
    if (banked > -HUGE_VAL) gold.Offer(UnitOfLog10(banked), "Monster", "", "Health", "the gold of every wall, banked");

    Tiers tiers;
    for (const auto& [key, tier] : Records<AbilityExInfo>(Table("AbilityEx"))) {
        tiers.rows.push_back(tier);
        tiers.maxLevel = std::max(tiers.maxLevel, tier.LvEnd);
    }
    // Stays 0 when the setting cannot be read. The prices are then left out below, as they also
    // are for a value of 1 or less, and CheckGlobal has reported the setting itself.
    double costPower = 0;
    try {
        costPower = GlobalData::CostPower();
    } catch (const std::exception&) {
    }
    // The mantissas are summed as doubles, which reach far beyond this limit of about 3.4e38, so
    // an overflow can be seen by comparing.
    const double floatMax = std::numeric_limits<float>::max();
    const std::string top = std::to_string(tiers.maxLevel);
    double attack = -HUGE_VAL;
    for (const auto& [key, a] : Records<AbilityInfo>(Table("Ability"))) {
        // Offered before any sum, so the units written in the table count even when the tiers or
        // CostPower are unusable.
        prices.Offer(std::max(a.CostUnit, a.AtkUnit), "Ability", key, "CostUnit", "its prices and attack");
        double purchase = costPower > 1 ? tiers.TopPurchase(a, costPower) : 0;
        if (purchase > floatMax)
            Report("Ability", key, "BaseCost",
                   "the price of its last 100 levels up to level " + top + " overflows a float");
        else if (purchase > 0)
            prices.Offer(UnitOfLog10(std::log10(purchase) + 3.0 * a.CostUnit), "Ability", key, "BaseCost",
                         "the price of its last 100 levels");
        double full = tiers.FullAttack(a);
        if (full > floatMax)
            Report("Ability", key, "BaseAtk", "its attack at level " + top + " overflows a float");
        else if (full > 0)
            attack = Log10Sum(attack, std::log10(full) + 3.0 * a.CostUnit);
    }
    // Multiplying by the reward factor becomes adding its log10, so a factor of 1000 moves the
    // total up by one unit. The factor is at least 1, so this never lowers the total.
    if (attack > -HUGE_VAL)
        rewards.Offer(UnitOfLog10(attack + std::log10(LargestRewardFactor())), "Ability", "", "BaseAtk",
                      "every ability's full attack with every boost and the largest reward");
    for (const Reach* reach : {&monsterUnit, &gold, &prices, &rewards}) {
        // Every unit from 0 up to the highest reached must have a row. With rows 0 to 3 and a
        // reach of 5, the problem names unit 4, and the break leaves out the further gaps.
        for (int u = 0; u <= reach->unit; ++u) {
            if (units->Find(std::to_string(u))) continue;
            Report(reach->table, reach->row, reach->column,
                   "reaches unit " + std::to_string(reach->unit) + " (" + reach->what + "); unit " + std::to_string(u) +
                       " has no Unit row");
            break;
        }
    }
}

double ContentCheck::LargestRewardFactor() {
    // The attack pays out as gold times these; boosts multiply the attack all at once.
    double boosts = 1;
    for (const auto& [key, item] : Records<ADMultipleItemInfo>(Table("ADMultipleItem")))
        boosts *= std::max(1, item.Multiple);
    double factor = 1;
    // Keeps the largest single reward, as one payout uses one of them. A setting that cannot be
    // read is passed over, and the factor never falls below its start of 1.
    auto offer = [&](auto read) {
        try {
            factor = std::max(factor, static_cast<double>(read()));
        } catch (const std::exception&) {
        }
    };
    // These settings arrive as text. stod throws for text without a number or out of range, and
    // offer catches that.
    auto number = [](const std::string& digits) { return std::stod(digits); };
    // Seconds offline times the video multiplier: 7200 and 3 would offer 21600.
    offer([&] { return number(GlobalData::OfflineMaxTime()) * number(GlobalData::ADOffline()); });
    offer([&] { return number(GlobalData::RewardChest()) * number(GlobalData::RewardChestAD()); });
    offer([&] { return number(GlobalData::RewardJar()); });
    offer([] { return GlobalData::TablePlaque_Text_Reward(); });
    // Gold offers pay Time seconds of attack, so their Time competes with the settings above on
    // the same scale.
    for (const auto& [key, offerRow] : Records<ShopInfo>(Table("Shop")))
        if (offerRow.Type == 3) factor = std::max(factor, static_cast<double>(offerRow.Time));
    return boosts * factor;
}

void ContentCheck::CheckAssets() {
    for (const AssetColumn& c : kAssetColumns) {
        const ConfigTable* table = Table(c.table);
        if (!table) continue;
        // A row that lacks the column is passed over, and an empty cell is dropped inside
        // RequireAsset.
        for (const auto& [key, row] : *table)
            if (auto cell = row.find(c.column); cell != row.end())
                RequireAsset(c.kind, cell->second, c.table, key, c.column);
    }
    // Here the row's key is itself the name of the sound, so no cell is read and the problem names
    // the Id column.
    if (const ConfigTable* actions = Table("ActionConfig"))
        for (const auto& [key, row] : *actions) RequireAsset(AssetKind::Audio, key, "ActionConfig", key, "Id");
    // No table names these keys, so the problems are filed under "game" with no row or column; the
    // fix belongs in the catalog or in the lists above.
    for (std::string_view key : kGameTemplates) RequireAsset(AssetKind::Template, key, "game", "", "");
    for (std::string_view key : kGameSounds) RequireAsset(AssetKind::Audio, key, "game", "", "");
}

}  // namespace brindlewick
