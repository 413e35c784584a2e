#pragma once
// The result of checking one mod: each finding as a finished text in the
// interface language, with a code that says which rule found it. Callers
// that act on a finding look at its code, never at its words.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

enum class FindingCode : int32_t {
    // Errors.
    UnlistedFolder,      // a folder of the mod could not be listed
    EmptyModsFolder,     // the mod's mods folder holds nothing
    DeviceName,          // a name Windows opens as a device
    LetterCaseTwin,      // only letter case tells two of the mod's files apart
    OtherModsFile,       // another installed mod already put the file into the game
    IdInstalledElsewhere,  // the mod's id is installed from another folder
    UnreadableFile,      // a .json that can't be read
    OverGameSizeLimit,   // a .json larger than the game reads
    InvalidJson,         // a .json that does not parse
    EngineUnavailable,   // the game's code could not load the game
    EngineError,         // an error of the game's code on the mod's content
    RepeatedDungeon,     // one dungeon id twice in the mod's files
    DungeonIdTaken,      // the game's code holds two dungeons with the id
    UnknownFaction,      // a dungeon's faction names no horde
    UnknownBoss,         // a dungeon's boss names no creature
    // Warnings.
    GameNewerThanEngine,    // the game is newer than the rules the kit checks with
    MadeForOtherGame,       // the mod was made for another edition or a newer game
    NotReadThere,           // the game doesn't read the file in its folder
    GameLacksWorldShape,    // the game predates the world's shape file
    TranslationOfNothing,   // an English file whose original exists nowhere
    UnknownKeyNearMiss,     // a key the game doesn't know, close to one it does
    UnreadKey,              // a key the game skips
    DungeonWithoutFaction,  // a dungeon with no faction has no enemies
    BossWithoutBossBlock,   // a dungeon's boss is a plain creature
    UnreadInstallRecord,    // an install record that can't be read now: clashes unknown
    // Notes.
    ReplacesGameFile,       // the file changes one of the game's own
    StructureNeedsEntry,    // a new structure needs its entry in the structures list
    SoundNeedsAudioEntry,   // a sound with a new name needs an audio .json naming it
    EngineNote,             // a note of the game's code on the game itself
    RaceDescriptionHidden,  // a new race's description doesn't show yet
};

struct Finding {
    FindingCode code;
    std::string text;
    bool operator==(const Finding&) const = default;
};

struct CheckFindings {
    std::vector<Finding> errors;
    std::vector<Finding> warnings;
    std::vector<Finding> notes;
    // Another installed mod already put one of this mod's files into the game,
    // or another folder's install holds the mod's id; the install refuses even
    // when forced.
    bool clash = false;
};

inline bool has_finding(const std::vector<Finding>& findings, FindingCode code) {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& finding) { return finding.code == code; });
}
