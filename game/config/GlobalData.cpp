/*
 * Gives typed access to the game's global settings, which sit in the Global table as one text
 * value per key. GetValue finds the text and the Parse functions turn it into a number, refusing
 * anything that is not wholly of the expected form; lists are first cut by Split. Problems surface
 * as exceptions naming the key: out_of_range when the value cannot be found, invalid_argument when
 * it is malformed. The tables must therefore be loaded before a setting is first read. A few
 * values are kept in the instance once read.
 */
#include "game/config/GlobalData.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "game/config/ConfigMgr.h"

namespace {

constexpr std::string_view kTable = "Global";
constexpr std::string_view kBlanks = " \t\n\v\f\r";
constexpr std::string_view kDigits = "0123456789";

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kBlanks);
    // Text made up only of blanks becomes empty, which the number parsers then refuse.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// False for empty text, so a lone sign is not taken for a number.
bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of(kDigits) == std::string_view::npos; }

[[noreturn]] void Malformed(std::string_view key, std::string_view text, std::string_view form) {
    throw std::invalid_argument("[GlobalData] " + std::string(kTable) + " key '" + std::string(key) + "' is not " +
                                std::string(form) + ": '" + std::string(text) + "'");
}

// An optional sign and digits only; from_chars alone would stop early or take a second sign.
template <class Int>
Int ParseInteger(std::string_view key, std::string_view text, std::string_view form) {
    std::string_view s = Trim(text);
    bool hasSign = !s.empty() && (s.front() == '-' || s.front() == '+');
    std::string_view digits = hasSign ? s.substr(1) : s;
    if (!AllDigits(digits)) Malformed(key, text, form);
    // from_chars accepts a leading minus but no plus, so only the plus is cut: " +7 " is parsed as
    // "7" and "-7" as it stands. The digit check above guarantees that s is not empty.
    if (s.front() == '+') s = digits;
    Int value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Catches values too large for the type: "2147483648" passes the digit check but is refused as
    // an int32_t.
    if (ec != std::errc{} || end != s.data() + s.size()) Malformed(key, text, form);
    return value;
}

}  // namespace

int32_t GlobalData::ForwardSpeed() {
    GlobalData& d = Instance();
    // Zero or less means not read yet, so a table value in that range is never settled and is read
    // again on each call.
    if (d.forwardSpeed_ <= 0) d.forwardSpeed_ = ReadInt("ForwardSpeed");
    return d.forwardSpeed_;
}

float GlobalData::ForwardSpeedActUp() {
    GlobalData& d = Instance();
    // The table holds thousandths: 1500 becomes 1.5.
    if (d.forwardSpeedActUp_ <= 0) d.forwardSpeedActUp_ = static_cast<float>(ReadInt("ForwardSpeedActUp") / 1000.0);
    return d.forwardSpeedActUp_;
}

const std::vector<std::string>& GlobalData::WallPrefabs() {
    GlobalData& d = Instance();
    // Split returns at least one part, so even an empty cell fills the list and is not read again.
    if (d.wallPrefabs_.empty()) d.wallPrefabs_ = Split(GetValue("WallPrefabs"));
    return d.wallPrefabs_;
}

std::string GlobalData::GetUnitAbbreviation(int32_t id) {
    // nullptr, meaning the Unit table is not available, becomes an empty text. An unknown id still
    // throws from getValue.
    const std::string* abbreviation = FrameWork::ConfigMgr::Instance().getValue(id, "Abbreviation", "Unit");
    return abbreviation ? *abbreviation : std::string();
}

const std::string& GlobalData::GetValue(std::string_view key) {
    // Checked apart because getLine answers nullptr both while loading and for an absent key, and
    // the two need different messages.
    if (!FrameWork::ConfigMgr::InitFinished())
        throw std::out_of_range("[GlobalData] " + std::string(kTable) + " key '" + std::string(key) +
                                "' read before the config tables are loaded");
    // If the whole Global table is missing, the message below still speaks of the missing key;
    // getTable's warning in the log tells the cases apart.
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(key, kTable);
    if (!row)
        throw std::out_of_range("[GlobalData] the " + std::string(kTable) + " table has no key '" + std::string(key) + "'");
    auto cell = row->find("value");
    if (cell == row->end())
        throw std::out_of_range("[GlobalData] " + std::string(kTable) + " key '" + std::string(key) +
                                "' has no value column");
    // A reference into the stored table, valid until the tables load again.
    return cell->second;
}

int32_t GlobalData::ParseInt(std::string_view key, std::string_view text) {
    return ParseInteger<int32_t>(key, text, "a 32-bit integer");
}

int64_t GlobalData::ParseLong(std::string_view key, std::string_view text) {
    return ParseInteger<int64_t>(key, text, "a 64-bit integer");
}

float GlobalData::ParseFloat(std::string_view key, std::string_view text) {
    constexpr std::string_view form = "a decimal number";
    std::string_view s = Trim(text);
    // The sign is taken off here and applied at the end, so a second one, as in "--1", fails the
    // digit check.
    bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    // Digits with at most one "." and at least one digit: no exponent, no inf or nan.
    size_t point = s.find('.');
    // Without a point, substr takes all of s as the whole part.
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
    // ".5" and "5." pass. "." fails for having no digit, and "1.2.3" because its fraction "2.3" is
    // not all digits.
    bool wellFormed = (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
                      !(whole.empty() && fraction.empty());
    if (!wellFormed) Malformed(key, text, form);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc{} || end != s.data() + s.size()) Malformed(key, text, form);
    return negative ? -value : value;
}

// Keeps the number as text, so its length is not bounded by an integer type, and brings it to one
// spelling: "-007" gives "-7" and "-0" gives "0". Unlike ParseInt, it refuses a leading plus.
std::string GlobalData::ParseBig(std::string_view key, std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (!AllDigits(s)) Malformed(key, text, "a decimal integer");
    // For all zeros the search finds nothing and returns the largest size_t; the min then leaves
    // the last zero standing.
    s.remove_prefix(std::min(s.find_first_not_of('0'), s.size() - 1));
    // Appended rather than prefixed: g++ 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
    return std::string(negative && s != "0" ? "-" : "").append(s);
}

// Empty parts are kept: "a;b;" cut at ';' gives a, b and an empty part, and an empty text gives
// one empty part.
std::vector<std::string> GlobalData::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        // On the last part end is npos, and substr clamps the huge length to what is left.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Reads "1.5:2;3:4" as the pairs (1.5, 2) and (3, 4), kept in the table's order without sorting.
std::vector<std::pair<float, float>> GlobalData::Click_Toincrease_Speed() {
    constexpr std::string_view key = "Click_Toincrease_Speed";
    std::vector<std::pair<float, float>> steps;
    for (const std::string& part : Split(GetValue(key))) {
        std::vector<std::string> pair = Split(part, ':');
        if (pair.size() != 2) Malformed(key, part, "a pair <speed>:<step>");
        float threshold = ParseFloat(key, pair[0]);
        // Compares the parsed numbers, not their text, so "1" and "1.0" count as the same speed.
        bool repeated = std::any_of(steps.begin(), steps.end(), [&](const auto& s) { return s.first == threshold; });
        if (repeated)
            throw std::invalid_argument("[GlobalData] " + std::string(kTable) + " key '" + std::string(key) +
                                        "' lists the speed '" + pair[0] + "' twice");
        steps.emplace_back(threshold, ParseFloat(key, pair[1]));
    }
    return steps;
}

// Unlike ForwardSpeed, these getters store nothing in a member. The string is the key in the table
// and must match it exactly.
float GlobalData::Frame_detection() { return ReadFloat("Frame_detection"); }
float GlobalData::Max_Attack_Speed() { return ReadFloat("Max_Attack_Speed"); }
float GlobalData::Initial_Attack_Speed() { return ReadFloat("Initial_Attack_Speed"); }
float GlobalData::Keep_Refreshing_CD() { return ReadFloat("Keep_Refreshing_CD"); }
float GlobalData::Frame_Reduction_Speed() { return ReadFloat("Frame_Reduction_Speed"); }
float GlobalData::Stage_1_Speed() { return ReadFloat("Stage_1_Speed"); }
float GlobalData::Stage_2_Speed() { return ReadFloat("Stage_2_Speed"); }
float GlobalData::Stage_3_Speed() { return ReadFloat("Stage_3_Speed"); }
float GlobalData::CostPower() { return ReadFloat("CostPower"); }
int32_t GlobalData::ADAbilityLearnTime() { return ReadInt("ADAbilityLearnTime"); }
int32_t GlobalData::ADPowerDouble() { return ReadInt("ADPowerDouble"); }
int32_t GlobalData::Keep_holding_times() { return ReadInt("Keep_holding_times"); }
int32_t GlobalData::Keep_holding() { return ReadInt("Keep_holding"); }
int32_t GlobalData::Boost_Double_Damage() { return ReadInt("Boost_Double_Damage"); }
int32_t GlobalData::ADItemID() { return ReadInt("ADItemID"); }

int32_t GlobalData::ADReward() {
    constexpr std::string_view key = "ADReward";
    const std::string& text = GetValue(key);
    std::vector<std::string> parts = Split(text);
    // Only the second part is used: "5;30;x" gives 30, and the other parts are not checked.
    if (parts.size() < 2) Malformed(key, text, "a ';'-separated list with an integer second");
    return ParseInt(key, parts[1]);
}

// These amounts are handed out as decimal text, not as a number.
std::string GlobalData::ADOffline() { return ReadBig("ADOffline"); }
std::string GlobalData::OfflineMaxTime() { return ReadBig("OfflineMaxTime"); }
std::string GlobalData::RewardJar() { return ReadBig("RewardJar"); }
std::string GlobalData::RewardChest() { return ReadBig("RewardChest"); }
std::string GlobalData::RewardChestAD() { return ReadBig("RewardChestAD"); }
int64_t GlobalData::ShopFlashTime() { return ParseLong("ShopFlashTime", GetValue("ShopFlashTime")); }

GlobalData::SkillCondition GlobalData::TablePlaque_OpenCondition() {
    constexpr std::string_view key = "TablePlaque_OpenCondition";
    const std::string& text = GetValue(key);
    std::vector<std::string> parts = Split(text);
    // Exactly two parts are required, so a trailing ';' is refused as well. "12;3" gives skill id
    // 12 and level 3.
    if (parts.size() != 2) Malformed(key, text, "<skill id>;<skill level>");
    return {ParseInt(key, parts[0]), ParseInt(key, parts[1])};
}

float GlobalData::TablePlaque_Text_CD() { return ReadFloat("TablePlaque_Text_CD"); }
float GlobalData::TablePlaque_Text_Reward() { return ReadFloat("TablePlaque_Text_Reward"); }
float GlobalData::TablePlaque_NoAds_CD() { return ReadFloat("TablePlaque_NoAds_CD"); }
float GlobalData::TablePlaque_NextAds_CD() { return ReadFloat("TablePlaque_NextAds_CD"); }

std::vector<int32_t> GlobalData::CombatSkillStages() {
    constexpr std::string_view key = "CombatSkillStages";
    const std::string& text = GetValue(key);
    std::vector<int32_t> stages;
    for (const std::string& part : Split(text)) {
        const int32_t stage = ParseInt(key, part);
        // "1;3;5" is accepted; "0;2" fails for starting below 1 and "1;3;3" for not rising. An
        // empty cell has already failed in ParseInt.
        if (stage < 1 || (!stages.empty() && stage <= stages.back())) Malformed(key, text, "rising stages from 1 on, ';'-separated");
        stages.push_back(stage);
    }
    return stages;
}

std::vector<int32_t> GlobalData::CombatSkillOffers() {
    constexpr std::string_view key = "CombatSkillOffers";
    std::vector<int32_t> ids;
    // The ids keep the table's order, and repeats are let through. An empty cell throws instead of
    // giving an empty list, because Split yields one empty part.
    for (const std::string& part : Split(GetValue(key))) ids.push_back(ParseInt(key, part));
    return ids;
}
