#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
class Prefs;
}

// Why a save text was refused, in words for the player and the log.
class SaveTransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole progress as one JSON document, to move it between machines:
//
//   {"format": "brindlewick-save", "version": 1, "checksum": "fnv1a64:<16 hex digits>",
//    "members": {"_characterData": {...}, "_accountData": {...}, "SkillDic.json": {...},
//                "ShopDic.json": {...}, "settings": {"<key>": <int or text>, ...}}}
//
// The two records and the two documents are the stored copies as the game reads them; settings
// holds every other entry of the key-value store (sign-in, boost timers, the settings page) except
// the stores' own copies (".previous", ".unreadable") and "zone_type", which belongs to the machine.
// The checksum is FNV-1a (64 bits) of the members written compactly in their order. The clipboard
// carries the same document in base64, as one line.
class SaveTransfer {
public:
    static constexpr const char* kFormat = "brindlewick-save";
    static constexpr int kVersion = 1;
    // A real save is a few kilobytes; a larger text is refused before it is parsed.
    static constexpr size_t kMostBytes = 4u << 20;
    // Where the progress an import replaced is kept, in the store's folder, as a save document.
    static constexpr const char* kReplacedFile = "previous-save.json";

    SaveTransfer() = delete;

    // The stored progress as a document. Throws SaveTransferError when there is no character record
    // to move.
    static nlohmann::ordered_json Export(const eng::Prefs& prefs);
    // The document of a text (the document itself or its clipboard line), checked through: size,
    // form, format and version, checksum and every member read as the game reads it. Throws
    // SaveTransferError saying what is wrong.
    static nlohmann::ordered_json Check(std::string_view text);
    // Replaces the stored progress with a checked document in one transaction, and brings the two
    // files in documentsDir up to it. The replaced records and files become their previous copies,
    // and the whole replaced progress is kept as kReplacedFile (what Export made of it).
    static void Import(eng::Prefs& prefs, const std::filesystem::path& documentsDir, const nlohmann::ordered_json& checked);

    // The checksum a document of these members carries.
    static std::string Checksum(const nlohmann::ordered_json& members);

    // The clipboard's form and back; FromClipboard throws SaveTransferError on a line that is not
    // base64 (blanks around it are allowed).
    static std::string ToClipboard(const nlohmann::ordered_json& document);
    static std::string FromClipboard(std::string_view line);
};
