#pragma once
// Thin wrappers over the Windows kernel calls that the whole kit shares.
// Every operation is stateless and reports failure as false or an empty value.
// Paths of any length work: a long one goes to the system in its long form
// (long_path_form, foundation/paths.h). A file that another program holds
// for a moment (a scanner, the search indexer, a sync client) is tried again
// for about a second before a call gives up; it then fails as InUse.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Why a file operation failed, read straight from the call that failed, so
// that a caller can word it after other calls have run.
enum class FileFailure : int32_t { None = 0, AccessDenied = 1, InUse = 2, Missing = 3, TooLarge = 4, Other = 5 };
struct FileResult {
    FileFailure failure = FileFailure::None;
    // Reads as the plain success flag of the older bool results.
    operator bool() const { return failure == FileFailure::None; }
};

struct FolderEntry {
    std::wstring name;
    bool is_folder = false;
    // A junction or symbolic link: walks over a mod's files never follow it.
    bool is_link = false;
    // A reparse point of another kind (a mount point, a cloud file's
    // placeholder, a Unix link to a folder as Wine shows it): it may lead
    // elsewhere, so a walk asks where it really is.
    bool is_reparse_point = false;
    // The entry's file number in a numbered listing (read_folder_numbered);
    // 0 when the listing gives none.
    uint64_t number = 0;
};

std::wstring utf8_to_wide(const std::string& text);
std::string wide_to_utf8(const std::wstring& text);
std::string oem_to_utf8(const std::string& text);
wchar_t lower_char(wchar_t c);

// Full path of the running program; empty when it can't be read whole.
std::wstring program_path();
std::wstring temp_folder();
uint64_t tick_count();

// The clock as the user sees it; month and day count from 1.
struct LocalTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
LocalTime local_time();

// The path as the wrappers hand it to the system: as given while shorter than
// kLongPathFrom, else made whole and put in its long form ("\\?\C:\...").
// For the few calls made outside this layer.
std::wstring system_path(const std::wstring& path);

// The path made whole and in the "\\?\" form whatever its length, so that
// the system takes every segment as a name (a folder named "aux" is no
// device) and a walk can join names to it as they are listed. A path already
// in a device form, or one the system can't make whole, comes back as given.
std::wstring literal_path_form(const std::wstring& path);

bool is_folder(const std::wstring& path);
bool is_file(const std::wstring& path);
// Whether a file number tells files apart: some network redirectors give
// every file 0 (or all ones).
bool is_known_file_number(uint64_t number);
// Where a path really leads once every link on the way is followed, as the
// system resolves it; empty when it can't be opened. Wine resolves Unix links
// here even where it does not show them as links.
std::wstring final_path(const std::wstring& path);
// Whether the system may show a link as a plain file or folder: Wine shows
// Unix links so (a link to a folder with the reparse point attribute, a link
// to a file as nothing but a file), and only final_path tells where they lead.
bool links_can_look_plain();
// True under Wine (its ntdll has an export of its own), whose windows and
// links behave otherwise in the few places that say so.
bool running_under_wine();
void sleep_milliseconds(uint32_t milliseconds);

bool is_process_running(const std::wstring& exe_name);

// The folder's entries (those whose names end with the suffix), "." and ".."
// left out; a failure, and no entries, when it can't be listed whole (Missing
// when it isn't there). A folder where nothing matches is an empty listing.
FileResult read_folder(const std::wstring& folder, std::vector<FolderEntry>& entries,
                       const std::wstring& suffix = L"");
// read_folder (with no suffix) through one handle on the folder, which also
// gives each entry's file number, in `own_number` the folder's own (0 when
// the system gives none) and, when asked, the folder's real place as
// final_path gives it. Costs about what read_folder costs.
FileResult read_folder_numbered(const std::wstring& folder, std::vector<FolderEntry>& entries, uint64_t& own_number,
                                std::wstring* real_place = nullptr);
// The same, for callers to which a folder that can't be listed holds nothing.
std::vector<FolderEntry> list_folder(const std::wstring& folder, const std::wstring& suffix = L"");
// True when a folder stands at the path afterwards; `created` tells whether this call made it.
bool make_folder(const std::wstring& path, bool* created = nullptr);
// Makes a read-only (hidden, system) file one that can be overwritten or deleted.
FileResult clear_file_attributes(const std::wstring& path);
// Moves the source over the target.
FileResult replace_file(const std::wstring& source, const std::wstring& target);
// Hides a file or folder from the user's usual view (the hidden attribute).
FileResult hide_path(const std::wstring& path);
FileResult rename_path(const std::wstring& source, const std::wstring& target);
FileResult copy_file(const std::wstring& source, const std::wstring& target, bool overwrite);

// Receives a file's bytes in order, a piece at a time.
using ByteSink = std::function<void(std::string_view)>;
// Copies the source's bytes into the target (created or truncated) and hands
// every piece to `sink` on the way, so that the bytes are read once; the
// target then takes the source's attributes (read-only among them). With
// `flush` the target is on the disk when this returns. A target left
// half-written by a failure is deleted.
FileResult copy_file_through(const std::wstring& source, const std::wstring& target, const ByteSink& sink,
                             bool flush);
// Hands every byte of the file to `sink`, a piece at a time; TooLarge (and no
// byte) when the file is larger than the cap.
FileResult read_file_pieces(const std::wstring& path, uint64_t cap, const ByteSink& sink);
// Hands the file's bytes to `sink` a piece at a time, whatever the file's
// size, until the file ends or the sink has seen what it looks for (it
// returns false): a search in a large file reads no more than it needs.
FileResult read_file_pieces_until(const std::wstring& path, const std::function<bool(std::string_view)>& sink);

// A file held open without sharing and deleted once let go, also when the
// process ends without letting go: a lock between processes.
class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != nullptr; }
    void let_go();

private:
    friend FileResult hold_file(const std::wstring& path, HeldFile& held);
    void* handle_ = nullptr;
};
// InUse while another holder has it.
FileResult hold_file(const std::wstring& path, HeldFile& held);

constexpr uint64_t kReadCap64M = 64ull * 1024 * 1024;
// The whole file, or why not: TooLarge over the cap, InUse when another
// program holds it, Missing when it isn't there.
FileResult read_whole_file(const std::wstring& path, std::string& out, uint64_t cap);
FileResult read_file_64m(const std::wstring& path, std::string& out);
// Creates or truncates the file and writes every byte; with `flush` the bytes
// are on the disk when this returns.
bool write_whole_file(const std::wstring& path, const std::string& bytes, bool flush = false);
// Writes the bytes to the path through a temporary file named after it with
// ".tmp" added, which then replaces it: the path holds the old file or the
// whole new one, never a part. With `flush` (the default) the temporary file
// is on the disk before it replaces the old one, also after a power cut.
FileResult save_whole_file(const std::wstring& path, const std::string& bytes, bool flush = true);
bool remove_folder(const std::wstring& path);
FileResult delete_file(const std::wstring& path);
// One try of a delete as the system answered it: its error code (0 when it
// passed) and whether another program's hold explains a refusal.
struct DeleteTry {
    uint32_t error = 0;
    bool held = false;
};
// delete_file's retries over the tries `attempt` makes (tests hand in their
// own): a file that is gone after a try found it held has been deleted.
FileResult delete_with_retries(const std::function<DeleteTry()>& attempt);
