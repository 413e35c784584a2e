#pragma once
// Small mods in a temporary folder for the content model's tests.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/choice_lists.h"
#include "content/content_objects.h"
#include "operations/mod_workspace.h"
#include "tests/support/held_by_another.h"
#include "tests/support/kit_beside_game.h"
#include "tests/support/temp_folder.h"

// <parent>\<name> with these files under its mods folder, read as a mod.
ModRecord make_mod(const std::wstring& parent, const std::wstring& name, const FileList& files);
// The mod read again from its folder, as callers do after a change.
ModRecord reread(const ModRecord& mod);
// The text of a file under the mod's content folder; empty when missing.
std::string mod_text(const ModRecord& mod, const std::wstring& relative);
bool mod_has(const ModRecord& mod, const std::wstring& relative);
// Every file under a folder with its bytes, to show what an operation left alone.
std::map<std::wstring, std::string> tree_snapshot(const std::wstring& folder);
// Marks a file read-only; fails the test when it can't.
void make_read_only(const std::wstring& path);
bool is_read_only(const std::wstring& path);
// The stand-in game's data as the build lays it out.
std::wstring fixture_game_mods_folder();
// A document from JSON text; fails the test when the text doesn't parse.
#include "foundation/json_value.h"
JsonValue json_of(const std::string& text);
// The one-line JSON text of a value.
std::string json_text(const JsonValue& value);

// One line per entry (kind, path, id, name) and per pick-list row (label, id,
// name, mark, with a "--" line before each list and the own item ids after),
// to compare what was kept up to date with what a whole reading gives.
std::vector<std::string> entries_text(const std::vector<ContentEntry>& entries);
std::vector<std::string> choice_lists_text(const ChoiceLists& lists);
