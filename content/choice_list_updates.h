#pragma once
// The pick lists after a save of one thing, without asking the engine again
// when the save changed no more than the thing's name.
#include <vector>

#include "content/choice_lists.h"
#include "content/content_files.h"
#include "foundation/json_value.h"

// `before` is the thing as listed before the save, `saved` its object as
// written, `entries` the content list after it. A new name (same id) goes
// into the thing's own rows in place, which then take their sorted places.
// False, with the lists untouched, when the save may have changed more
// than that (a new id, a boss that is one no more, an id the mod holds
// twice, a row that doesn't show the thing's name): a whole build tells.
bool rename_in_choice_lists(ChoiceLists& lists, const std::vector<ContentEntry>& entries, const ContentEntry& before,
                            const JsonValue& saved);
