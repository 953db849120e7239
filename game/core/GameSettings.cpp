/*
 * Reads and writes on/off settings as the texts 1 and 0, with one strict parser behind both the
 * lookup and the clean-up.
 */
#include "game/core/GameSettings.h"

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

namespace {

// DropMalformed walks this list, so a flag missing here is never cleaned up.
constexpr GameSettings::Flag kFlags[] = {GameSettings::kVibrate, GameSettings::kMusic, GameSettings::kSound,
                                         GameSettings::kScientific};

// Three outcomes: on, off, or nullopt for other text, such as "true" or "01".
std::optional<bool> Read(const eng::Prefs& prefs, const char* key) {
    const std::string text = prefs.GetString(key);
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

}  // namespace

void GameSettings::DropMalformed(eng::Prefs& prefs) {
    for (const Flag& flag : kFlags) {
        // An absent key is normal and gets no warning.
        if (!prefs.HasKey(flag.key) || Read(prefs, flag.key)) continue;
        eng::log::Warning("setting \"" + std::string(flag.key) + "\": '" + prefs.GetString(flag.key) +
                          "' is neither 1 nor 0, so it is back to its default (" + (flag.byDefault ? "on" : "off") + ")");
        // Comes after the warning, which still quotes the stored text.
        prefs.DeleteKey(flag.key);
    }
}

bool GameSettings::Get(const eng::Prefs& prefs, const Flag& flag) { return Read(prefs, flag.key).value_or(flag.byDefault); }

void GameSettings::Set(eng::Prefs& prefs, const Flag& flag, bool on) { prefs.SetInt(flag.key, on ? 1 : 0); }
