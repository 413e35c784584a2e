#pragma once
// Whether two paths name one folder: the one rule for it, whatever form each
// path takes (relative, through a junction or link, an 8.3 short name, other
// letter case, a trailing separator).
#include <cstdint>
#include <string>
#include <vector>

// The path made whole as the system would (a relative one against the
// working folder), in its plain form (no "\\?\" prefix).
std::wstring whole_path(const std::wstring& path);
// The same, with a path that isn't whole read against `base` in place of the
// working folder: "mis_mods\x" and "x" lie in it, "\\x" on its drive, and
// the drive-relative "C:x" in it when it is on drive C (on another drive, as
// the system reads it). A path written whole (C:\..., \\server\share...)
// is as whole_path makes it.
std::wstring whole_path_in(const std::wstring& path, const std::wstring& base);
// The folder's key: where it really is (links followed, long names), made
// whole and folded as the file system folds names. For a path that isn't
// there, the longest part of it that is there is resolved so and the rest
// added as given.
std::wstring folder_identity_key(const std::wstring& path);
bool same_folder(const std::wstring& a, const std::wstring& b);
// Whether `inner` is `folder` or lies inside it, by the same keys.
bool is_within(const std::wstring& inner, const std::wstring& folder);
// The name of the file or folder at the path as the disk spells it (its long
// name, its own letter case), not following a link it may be; empty when
// nothing is there.
std::wstring name_on_disk(const std::wstring& path);

// What tells a folder from every other one while it stands, whatever its name
// and whatever path leads to it: the serial number of its volume and its file
// number there. A rename or a move on the volume keeps both (NTFS; Wine gives
// the Unix inode number); a copy, or a move to another volume, has its own.
struct FolderId {
    uint32_t volume = 0;
    uint64_t number = 0;
    bool operator==(const FolderId&) const = default;
};
// The identity of the folder the path leads to, links on the way followed.
// False for a file, for nothing there, and where the system gives no number
// that tells files apart (some network drives).
bool read_folder_id(const std::wstring& path, FolderId& id);
// A folder directly in another, with its identity.
struct FolderWithId {
    std::wstring name;  // as the listing spells it
    FolderId id;
};
// The folders that stand directly in `parent`, with their identities. A link
// or junction is left out, and so is any folder whose real place is not
// where the listing shows it (Wine shows a Unix link as a folder): what it
// leads to stands elsewhere. False when the folder can't be listed.
bool list_folders_with_ids(const std::wstring& parent, std::vector<FolderWithId>& folders);
