/*
 * Packs the stored progress and settings into one JSON document with a checksum, and puts such a
 * document back into the store. Text from outside goes through Check, which accepts JSON or its
 * base64 line and refuses anything else with a SaveTransferError. Import relies on that and takes
 * only a document Check has returned. It first keeps the replaced progress in a file, then changes
 * the store in one commit, and last rewrites the document files.
 */
#include "game/data/SaveTransfer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "game/data/AccountData.h"
#include "game/data/CharacterData.h"
#include "game/data/DigitText.h"
#include "game/data/MySkillInfo.h"
#include "game/data/SavedIdMap.h"
#include "game/data/ShopItemInfo.h"

namespace {

using Json = nlohmann::ordered_json;

// These names are both store keys and member names of the transferred document, so Import writes a
// member back under its own name.
constexpr const char* kCharacter = "_characterData";
constexpr const char* kAccount = "_accountData";
constexpr const char* kSettings = "settings";
// The saved documents: the file (and store key) and the map member inside.
struct Document {
    const char* file;
    const char* member;
};
constexpr Document kSkills{"SkillDic.json", "SkillDic"};
constexpr Document kShop{"ShopDic.json", "ShopDic"};
// Export and Import loop over this list, but CheckMembers names each document itself because the
// record types differ; a further document needs an entry in both places.
constexpr std::array kDocuments{kSkills, kShop};
// Nothing a save holds is nested this deep; a deeper text is refused before anything walks it.
constexpr int kMostDepth = 32;
// The machine's own entry: which patch zone its content comes from.
constexpr std::string_view kMachineKey = "zone_type";

bool IsStoredProgress(std::string_view key) {
    if (key == kCharacter || key == kAccount) return true;
    for (const Document& d : kDocuments)
        if (key == d.file) return true;
    return false;
}

// Entries of the store that are no setting: the progress above, the stores' kept copies of it and
// the machine's own entry.
bool IsSetting(std::string_view key) {
    // A number can follow ".unreadable", as in "_accountData.unreadable.2", so it is looked for
    // anywhere in the key and not just at its end.
    return !IsStoredProgress(key) && key != kMachineKey && !key.ends_with(".previous") &&
           key.find(".unreadable") == std::string_view::npos;
}

// FNV-1a with 64 bits, wrapping on overflow. The cast keeps bytes from 0x80 up from being
// sign-extended where char is signed, which would change the hash.
uint64_t Fnv1a64(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

[[noreturn]] void Refuse(const std::string& why) { throw SaveTransferError(why); }

// A stored record or document as JSON; its default when the store has none.
Json StoredDocument(const eng::Prefs& prefs, const char* key, Json byDefault) {
    const std::string text = prefs.GetString(key);
    if (text.empty()) return byDefault;
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        // Stops the whole export rather than passing off a default as the player's progress.
        Refuse("the stored \"" + std::string(key) + "\" does not read (" + e.what() + ")");
    }
}

Json ParseLimited(std::string_view text) {
    // Called during the parse, so the throw ends it before a deep tree is built. Returning true
    // keeps every value.
    auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMostDepth) throw SaveTransferError("it is nested deeper than " + std::to_string(kMostDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const SaveTransferError& e) {
        Refuse(std::string("not a save: ") + e.what());
    } catch (const Json::exception& e) {
        Refuse(std::string("not a save: it is no JSON document (") + e.what() + ")");
    }
}

const Json& MemberOf(const Json& members, const char* name) {
    const auto found = members.find(name);
    if (found == members.end()) Refuse("damaged save: member \"" + std::string(name) + "\" is missing");
    if (!found->is_object()) Refuse("damaged save: member \"" + std::string(name) + "\" is not an object");
    return *found;
}

// Reads a member as the game's loader does; what it throws names the member.
template <class Read>
void CheckMember(const Json& members, const char* name, Read read) {
    // Outside the try, so a refusal from MemberOf keeps its own wording.
    const Json& member = MemberOf(members, name);
    try {
        read(member);
    } catch (const std::exception& e) {
        Refuse("damaged save: member \"" + std::string(name) + "\" does not read: " + e.what());
    }
}

template <class Record>
void CheckIdMap(const Json& doc, const char* member) {
    // The converted records are dropped: the conversion is run for what it throws, and CheckMember
    // adds the member's name to that.
    for (const auto& [id, record] : doc.at(member).items()) {
        SavedIdMap::Id(id);
        (void)record.template get<Record>();
    }
}

void CheckSettings(const Json& settings) {
    for (const auto& [key, value] : settings.items()) {
        // Import writes settings straight to the store, so a key that names progress, a kept copy
        // or the machine's entry has to stop here.
        if (!IsSetting(key)) Refuse("damaged save: \"" + key + "\" cannot be a setting");
        // Import stores numbers as int64_t. is_number_integer() is also true for unsigned values,
        // so 9223372036854775808 needs the second test or it would turn negative.
        const bool whole = value.is_number_integer() && !(value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX);
        if (!whole && !value.is_string())
            Refuse("damaged save: setting \"" + key + "\" is neither a whole number of 64 bits nor a text");
    }
}

void CheckMembers(const Json& members) {
    if (!members.is_object()) Refuse("damaged save: \"members\" is not an object");
    // Import stores every member except the settings under its own name, so an unknown name would
    // become a stray store entry.
    for (const auto& [name, value] : members.items())
        if (!IsStoredProgress(name) && name != kSettings) Refuse("damaged save: member \"" + name + "\" is not part of a save");
    // Gold is a text, so the record's type says nothing about its digits; they are parsed here as
    // well.
    CheckMember(members, kCharacter, [](const Json& doc) { DigitText::Parse(doc.get<CharacterData>().Gold); });
    CheckMember(members, kAccount, [](const Json& doc) { (void)doc.get<AccountData>(); });
    CheckMember(members, kSkills.file, [](const Json& doc) { CheckIdMap<MySkillInfo>(doc, kSkills.member); });
    CheckMember(members, kShop.file, [](const Json& doc) { CheckIdMap<ShopItemInfo>(doc, kShop.member); });
    CheckSettings(MemberOf(members, kSettings));
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    const size_t at = kBase64.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Hashes the compact dump, so indentation in the transferred text does not matter. The order of
// the members does: ordered_json keeps it through parsing, and reordering them changes the
// checksum.
std::string SaveTransfer::Checksum(const Json& members) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(members.dump())));
    return std::string("fnv1a64:") + hex;
}

Json SaveTransfer::Export(const eng::Prefs& prefs) {
    if (prefs.GetString(kCharacter).empty()) Refuse("there is no progress to copy yet");
    Json members = Json::object();
    members[kCharacter] = StoredDocument(prefs, kCharacter, Json::object());
    // Check demands every member, so records the store does not have yet are exported as defaults;
    // for the skills that is {"SkillDic": {}}.
    members[kAccount] = StoredDocument(prefs, kAccount, Json(AccountData{}));
    for (const Document& d : kDocuments) members[d.file] = StoredDocument(prefs, d.file, Json{{d.member, Json::object()}});
    Json settings = Json::object();
    // Held in a variable because items() refers to the object it is called on and must not outlive
    // it.
    const nlohmann::json entries = prefs.Entries();
    for (const auto& [key, value] : entries.items())
        if (IsSetting(key)) settings[key] = value;
    members[kSettings] = std::move(settings);
    Json document;
    document["format"] = kFormat;
    document["version"] = kVersion;
    // Computed once the settings are in and before members is moved away on the next line.
    document["checksum"] = Checksum(members);
    document["members"] = std::move(members);
    return document;
}

Json SaveTransfer::Check(std::string_view text) {
    // The clipboard's base64 line is taken too, wherever the text came from.
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty()) Refuse("not a save: the text is empty");
    std::string decoded;
    // An exported document starts with '{', which is no base64 character, so the first character
    // tells the two forms apart.
    if (trimmed.front() != '{') {
        decoded = FromClipboard(trimmed);
        text = decoded;
    }
    if (text.size() > kMostBytes) Refuse("not a save: it is " + std::to_string(text.size()) + " bytes, more than a save can be");
    Json document = ParseLimited(text);
    if (!document.is_object() || !document.contains("format") || document["format"] != kFormat)
        Refuse("not a Brindlewick save: \"format\" is not \"" + std::string(kFormat) + "\"");
    // If "version" is absent, [] inserts a null here, which the integer test then refuses.
    const Json& version = document["version"];
    if (!version.is_number_integer() || version.get<int64_t>() < 1)
        Refuse("damaged save: \"version\" is not a version number");
    // Tested before the checksum and the members, so a save with a newer layout is reported as
    // newer and not as damaged.
    if (version.get<int64_t>() > kVersion)
        Refuse("the save was made by a newer Brindlewick (save version " + version.dump() + "; this one reads up to " +
               std::to_string(kVersion) + ")");
    if (!document.contains("members")) Refuse("damaged save: \"members\" is missing");
    const Json& members = document["members"];
    // contains() comes first because [] would insert a missing key, and ordered_json keeps its
    // members in a vector: growing it could leave the reference members dangling.
    if (!document.contains("checksum") || document["checksum"] != Checksum(members))
        Refuse("damaged save: its checksum does not match its members (changed or cut short)");
    CheckMembers(members);
    return document;
}

void SaveTransfer::Import(eng::Prefs& prefs, const std::filesystem::path& documentsDir, const Json& checked) {
    const Json& members = checked.at("members");
    // The same test Export starts with, so a store without progress skips the backup instead of
    // being refused. Stored progress that no longer parses makes Export throw, and that stops the
    // import too.
    if (!prefs.GetString(kCharacter).empty()) {
        try {
            eng::WriteFileAtomically(prefs.file().parent_path() / kReplacedFile, Export(prefs).dump(2));
        } catch (const std::exception& e) {
            Refuse(std::string("the progress it would replace cannot be kept, so nothing was changed: ") + e.what());
        }
    }
    // One transaction, so the store never holds the new progress beside the old settings.
    prefs.Commit([&] {
        const nlohmann::json entries = prefs.Entries();
        // Deleting first keeps settings the save does not have from surviving the import. entries
        // is a copy, so the deletions do not disturb the loop.
        for (const auto& [key, value] : entries.items())
            if (IsSetting(key)) prefs.DeleteKey(key);
        for (const auto& [key, value] : members.at(kSettings).items()) {
            if (value.is_string())
                prefs.SetString(key, value.get<std::string>());
            else
                prefs.SetInt64(key, value.get<int64_t>());
        }
        for (const auto& [key, value] : members.items()) {
            if (key == kSettings) continue;
            const std::string old = prefs.GetString(key);
            const std::string text = value.dump();
            // The rule of PrefsSaveSlot::WriteIn: the replaced text becomes the previous copy
            // unless it is empty or unchanged.
            if (!old.empty() && old != text) prefs.SetString(key + ".previous", old);
            prefs.SetString(key, text);
        }
    }, eng::Prefs::Flush::Now);
    // The store is what the game loads; the files beside only follow it, so one that cannot be
    // written now is written again with the next change of its document.
    for (const Document& d : kDocuments) {
        const std::filesystem::path file = documentsDir / d.file;
        try {
            eng::WriteFileAtomically(file, members.at(d.file).dump(), documentsDir / (std::string(d.file) + ".previous"));
        } catch (const std::exception& e) {
            eng::log::Warning(std::string("the imported save is in the store, but '") + file.string() +
                              "' was not rewritten: " + e.what());
        }
    }
}

std::string SaveTransfer::ToClipboard(const Json& document) {
    const std::string text = document.dump();
    std::string line;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    line.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = std::min<size_t>(3, text.size() - i);
        uint32_t bits = 0;
        // Bytes past the end count as zero, and n bytes give n + 1 characters before the padding.
        // A lone "M" (0x4D) makes bits 0x4D0000, written as "TQ==".
        for (size_t k = 0; k < 3; ++k) bits = bits << 8 | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) line += k <= n ? kBase64[bits >> (18 - 6 * k) & 63] : '=';
    }
    return line;
}

std::string SaveTransfer::FromClipboard(std::string_view line) {
    line = Trimmed(line);
    // Bounds the length before anything is reserved; the extra 4 leaves room for a last, partly
    // filled group.
    if (line.size() > kMostBytes / 3 * 4 + 4)
        Refuse("not a save: it is " + std::to_string(line.size()) + " characters, more than a save can be");
    if (line.empty() || line.size() % 4 != 0) Refuse("not a save: the text is not one whole line of base64");
    std::string text;
    text.reserve(line.size() / 4 * 3);
    for (size_t i = 0; i < line.size(); i += 4) {
        uint32_t bits = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = line[i + k];
            const bool last = i + 4 == line.size();
            // Padding is taken only in the last group, in its fourth place or in the third and
            // fourth together: "TWE=" and "TQ==" pass, "TQ=A" and "T===" do not.
            if (c == '=' && last && k >= 2 && (k == 3 || line[i + 3] == '=')) {
                ++padding;
                bits <<= 6;
                continue;
            }
            const int v = padding ? -1 : Base64Value(c);
            if (v < 0) Refuse("not a save: the text is not base64 (character " + std::to_string(i + k + 1) + ")");
            bits = bits << 6 | static_cast<uint32_t>(v);
        }
        // Each '=' stands for one byte less: "TQ==" gives 0x4D0000 with padding 2, so only 0x4D is
        // appended.
        for (int k = 0; k < 3 - padding; ++k) text += static_cast<char>(bits >> (16 - 8 * k) & 0xFF);
    }
    return text;
}
