#pragma once

namespace eng {
class Prefs;
}

// The player's small settings, each stored as 1 (on) or 0 (off) in the key-value store; a key that
// is absent reads as its default. They travel with a save but are no progress.
class GameSettings {
public:
    struct Flag {
        const char* key;
        bool byDefault;
    };
    static constexpr Flag kVibrate{"VIBRATE", true};
    static constexpr Flag kMusic{"MUSIC", true};
    static constexpr Flag kSound{"SOUND", true};
    // Large numbers in scientific notation instead of the game's letters.
    static constexpr Flag kScientific{"SCIENTIFIC_NOTATION", false};

    GameSettings() = delete;

    // Deletes every setting stored in another form than 0 or 1 (a hand edit, an older build), with a
    // warning naming its key, so it reads as its default from then on.
    static void DropMalformed(eng::Prefs& prefs);
    // A value of the wrong form reads as the default too.
    static bool Get(const eng::Prefs& prefs, const Flag& flag);
    static void Set(eng::Prefs& prefs, const Flag& flag, bool on);
};
