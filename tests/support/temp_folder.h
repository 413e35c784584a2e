#pragma once
// A fresh folder under the system's temporary folder, removed with all it holds.
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }

private:
    std::wstring path_;
};

// Writes a file, making its folders first; fails the test when it can't.
void put_file(const std::wstring& path, const std::string& bytes);
std::string file_text(const std::wstring& path);
// A Unix path from the test's environment, as Wine shows it on drive Z:.
std::wstring unix_to_windows_path(const std::string& unix_path);

// Another working folder for the life of the object, the earlier one put back after.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::wstring& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::wstring before_;
};
