#include "tests/operations/engine_support.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/engine_bridge.h"
#include "operations/kit_places.h"

namespace {

// kit\motores\motor_<version> and an ending: the library's control file or log.
std::wstring engine_file(const KitEnvironment& environment, const wchar_t* ending) {
    const std::wstring library = engine_library_path(environment.kit_folder, environment.engine_version);
    // The last four characters of the library path are its ".dll", which the ending replaces:
    // motor_0.8.dll with L".log" gives motor_0.8.log.
    return library.substr(0, library.size() - 4) + ending;
}

std::string engine_log(const KitEnvironment& environment) {
    std::string log;
    read_file_64m(engine_file(environment, L".log"), log);
    return log;
}

}  // namespace

std::wstring fixture_library(const wchar_t* name) {
    // Goes up twice, from the program to its folder and then to the folder above, where fixtures
    // lies beside the program's own folder.
    return parent_folder(parent_folder(program_path())) + L"\\fixtures\\bin\\" + name;
}

EngineKit::EngineKit(const wchar_t* library, const std::string& version) {
    environment.kit_folder = temp / L"Kit";
    environment.engine_version = version;
    environment.game_mods_folder = temp / L"Vastrelle\\mods";
    environment.installed_folder = temp / L"Vastrelle\\mods_instalados";
    make_folders(environment.game_mods_folder, nullptr);
    make_folders(environment.kit_folder + L"\\kit\\motores", nullptr);
    // With null the folders are made but hold no engine, so a test can copy another library to
    // library_path() itself.
    if (library) put_library(library);
}

std::wstring EngineKit::library_path() const {
    return engine_library_path(environment.kit_folder, environment.engine_version);
}

void EngineKit::put_library(const wchar_t* library) const {
    // A failed ASSERT_TRUE returns only from this function; the test that called it goes on. It
    // also needs a function returning void, so the check could not stand in the constructor.
    ASSERT_TRUE(is_file(fixture_library(library))) << "build the stand-in engine first";
    ASSERT_TRUE(copy_file(fixture_library(library), library_path(), true));
}

void EngineKit::control(const std::string& json) const { put_file(engine_file(environment, L".control.json"), json); }

std::vector<std::string> EngineKit::requests() const {
    const std::string log = engine_log(environment);
    std::vector<std::string> requests;
    size_t start = 0;
    for (size_t end = log.find("----\n"); end != std::string::npos; end = log.find("----\n", start)) {
        requests.push_back(log.substr(start, end - start));
        // Skips the five characters of the separator. Text after the last separator is not
        // returned, so a request counts only once its closing line is there.
        start = end + 5;
    }
    return requests;
}

EngineGame::EngineGame(const std::string& version, bool with_engine, bool reads_world_shape)
    : KitBesideGame(version, reads_world_shape) {
    if (!with_engine) return;
    const std::wstring library = engine_library_path(environment.kit_folder, environment.engine_version);
    make_folders(parent_folder(library), nullptr);
    // EXPECT_TRUE and not ASSERT_TRUE, which can't be used in a constructor.
    EXPECT_TRUE(copy_file(fixture_library(L"motor.dll"), library, true));
    // ops() depends on this setting: it reads the log that the engine keeps only when told to.
    put_file(engine_file(environment, L".control.json"), R"({"log":true})");
}

std::vector<std::string> EngineGame::ops() const {
    const std::string log = engine_log(environment);
    std::vector<std::string> ops;
    // The log is searched as text, and the match is seven characters long, up to and including the
    // value's opening quote. For "op": "keys" found at 0, the value starts at 7, its closing quote
    // is at 11, and 11 - 0 - 7 gives the length 4.
    for (size_t at = log.find("\"op\": \""); at != std::string::npos; at = log.find("\"op\": \"", at + 1))
        ops.push_back(log.substr(at + 7, log.find('"', at + 7) - at - 7));
    return ops;
}
