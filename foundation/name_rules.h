#pragma once
// The rules for names and paths that come from outside the kit (a .zip's
// members, an install manifest's lines, a folder name the player types, a
// mod's id), the comparison key of a path and the text replacements. Each
// rule lives here once; nothing here calls the system.
#include <string>
#include <string_view>

// The path with every '/' turned into '\', as Windows spells a path (a
// .zip member's or a model's name, for one); nothing else changes.
std::wstring with_backslashes(std::wstring path);
// Comparison key of a path: '/' becomes '\' and only ASCII A-Z are lowered.
std::wstring path_key(const std::wstring& path);
// Whether two paths are one by that key: as the kit stores and compares the
// paths it names, not where they lead (same_folder tells that).
bool same_path(const std::wstring& a, const std::wstring& b);
// The part of `path` below `folder` by that key (a\b for <folder>\a\b), as
// `path` spells it; empty when it lies outside the folder or is the folder.
std::wstring path_below(const std::wstring& path, const std::wstring& folder);
// The same key of a UTF-8 name, such as a .zip member's.
std::string name_key(const std::string& name);
// A path that names a .zip archive: a name before ".zip", in any ASCII letter
// case, as a given or dropped file is told from a folder or a game.
bool names_zip_archive(const std::wstring& path);

// The key under which the file system takes two names for one file: '/'
// becomes '\' and every UTF-16 unit turns into its capital as Windows and
// Wine fold file names (Ñu.json and ñu.json are one file; ß, ı and letters
// outside the basic plane stay as they are). It tells which names would land
// on one file; path_key stays the key of what the kit stores.
std::wstring file_system_key(const std::wstring& path);
// The same key of a UTF-8 name, in UTF-8.
std::string file_system_name_key(std::string_view name);
// The part of `path` below `folder` by that key, as `path` spells it; empty
// when it lies outside the folder or is the folder. Where a file lands is
// told so; path_below tells where the kit files it.
std::wstring file_system_path_below(const std::wstring& path, const std::wstring& folder);
// Whether a UTF-8 name, such as a .zip member's ('/' or '\' between names),
// lies in `folder` by that key: it begins with the folder and a separator,
// so the folder's own member "folder/" lies in it too.
bool file_system_name_in(std::string_view name, std::string_view folder);
// One UTF-16 unit as the file system folds it.
wchar_t file_system_upper(wchar_t unit);

// A name Windows opens as a device whatever its extension (CON, PRN, AUX,
// NUL, CONIN$, CONOUT$, COM1-9, LPT1-9 and COM or LPT with ¹ ² ³), in any
// letter case and with spaces before the extension.
bool is_windows_device_name(std::string_view name);  // UTF-8
bool is_windows_device_name(std::wstring_view name);
// The first folder or file name of a relative path that Windows opens as a
// device (CON, aux.json, com1.json...), or empty when there is none.
std::wstring device_name_in(std::wstring_view relative_path);

// One file or folder name that Windows creates as written and that names
// nothing but itself: not empty, "." or "..", holding no separator, colon,
// control character (C0, DEL or C1) or one of <>"|?*, not ending in a dot or
// a space, and no device name.
bool is_plain_name(std::string_view name);  // UTF-8
bool is_plain_name(std::wstring_view name);
// Why a name is no plain name, so that a refusal can say it: the first of
// empty, a final dot ("." and ".." too), a final space, a control character,
// one of \ / : < > " | ? * (put in `character`), a device name; None for a
// plain name.
enum class NameFault { None, Empty, EndsInDot, EndsInSpace, ControlCharacter, Character, DeviceName };
NameFault plain_name_fault(std::string_view name, char* character = nullptr);  // UTF-8

// A plain name made from a text and an extension (such as ".zip"): every
// character that no plain name may hold becomes '_', the text is cut to at
// most `max_bytes` bytes on a character boundary, and a name that would still
// be a device name or end in a dot or a space gets a '_' before the extension.
std::string plain_file_name(std::string_view text, std::string_view extension, size_t max_bytes);

// A path as given on the command line, typed or pasted, without its quotes:
// no Windows path holds a '"', so every one is left over from the quoting.
std::wstring without_quotes(std::wstring path);

// A path that stays inside the folder it is taken from: split at every '\'
// and '/', each segment is a plain name (so no empty segment, no root, no
// drive, no "." or "..").
bool is_safe_relative_path(std::wstring_view path);

// A .zip member name made ready to unpack: '\' read as '/', empty and "."
// segments dropped (they change nothing when the path is joined), a trailing
// '/' kept as the mark of a folder. "./" and the like clean to an empty
// folder name: the folder the archive is unpacked into. False, for a name
// that is empty or rooted, or has a ".." segment or any other segment that is
// no plain name, or a file name that cleans to nothing.
bool clean_zip_path(std::string_view name, std::string& cleaned);
// Whether clean_zip_path takes the name.
bool is_safe_zip_path(std::string_view name);

// The text with every invalid UTF-8 sequence replaced by U+FFFD, as the
// conversion to UTF-16 would; valid text comes back unchanged.
std::string clean_utf8(const std::string& text);

// An id of the form that folder names and listings give: lower-case ASCII
// letters, digits and single underscores, neither first nor last, and no
// device name. Only such an id is ever made into a path.
bool is_safe_mod_id(std::string_view id);

// The text without its bytes below 0x20, as names put into a template lose
// their line ends and tabs.
std::string without_control_bytes(std::string_view text);

// A text that came from a mod (its name, author, summary...) made safe to
// print or draw: invalid UTF-8 replaced as clean_utf8 does, every control
// character shown by a visible stand-in (C0 and DEL by their Unicode
// pictures, such as U+241B for ESC; C1 and the line and paragraph separators
// by U+FFFD), and the bidirectional embeddings, overrides and isolates
// (U+202A-U+202E, U+2066-U+2069) dropped, so that the text can neither drive a
// terminal nor turn the rest of its line around. Longer than
// `max_characters` characters, it is cut there and ends with "…".
std::string text_for_display(std::string_view text, size_t max_characters = std::string_view::npos);

// A mod's own text (name, author, summary, a line of a report about it) as
// the kit shows it, in a window or on the console: text_for_display cut at
// kShownTextCap characters, so that whatever a downloaded mod holds every
// line stays quick to draw and to read.
constexpr size_t kShownTextCap = 3000;
std::string shown_mod_text(std::string_view text);

// Replaces every occurrence, left to right, never rescanning inserted text.
void replace_all(std::string& text, const std::string& search, const std::string& replacement);
void replace_all(std::wstring& text, const std::wstring& search, const std::wstring& replacement);
