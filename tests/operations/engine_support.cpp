#include "tests/operations/engine_support.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/engine_bridge.h"

std::wstring fixture_library(const wchar_t* name) {
    return parent_folder(parent_folder(program_path())) + L"\\fixtures\\bin\\" + name;
}

EngineKit::EngineKit(const wchar_t* library, const std::string& version) {
    environment.kit_folder = temp / L"Kit";
    environment.engine_version = version;
    environment.game_mods_folder = temp / L"Vastrelle\\mods";
    environment.installed_folder = temp / L"Vastrelle\\mods_instalados";
    make_folders(environment.game_mods_folder, nullptr);
    make_folders(environment.kit_folder + L"\\kit\\motores", nullptr);
    if (library) put_library(library);
}

std::wstring EngineKit::library_path() const {
    return engine_library_path(environment.kit_folder, environment.engine_version);
}

void EngineKit::put_library(const wchar_t* library) const {
    ASSERT_TRUE(is_file(fixture_library(library))) << "build the stand-in engine first";
    ASSERT_TRUE(copy_file(fixture_library(library), library_path(), true));
}

void EngineKit::control(const std::string& json) const {
    put_file(environment.kit_folder + L"\\kit\\motores\\motor_" + utf8_to_wide(environment.engine_version) +
                 L".control.json",
             json);
}

std::vector<std::string> EngineKit::requests() const {
    std::string log;
    read_file_64m(environment.kit_folder + L"\\kit\\motores\\motor_" + utf8_to_wide(environment.engine_version) +
                      L".log",
                  log);
    std::vector<std::string> requests;
    size_t start = 0;
    for (size_t end = log.find("----\n"); end != std::string::npos; end = log.find("----\n", start)) {
        requests.push_back(log.substr(start, end - start));
        start = end + 5;
    }
    return requests;
}
