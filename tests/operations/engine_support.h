#pragma once
// A kit folder holding the stand-in engine library as kit\motores\motor_<version>.dll,
// its control file and its request log.
#include <string>
#include <vector>

#include "operations/kit_environment.h"
#include "tests/support/kit_beside_game.h"
#include "tests/support/temp_folder.h"

// A library built with the fixtures: "motor.dll" or "motor_sin_entrada.dll".
std::wstring fixture_library(const wchar_t* name);

struct EngineKit {
    TempFolder temp;
    KitEnvironment environment;
    // Every test's kit lies in a fresh folder, so its library path has never
    // been loaded by this process.
    explicit EngineKit(const wchar_t* library = L"motor.dll", const std::string& version = "0.8");
    std::wstring library_path() const;
    void put_library(const wchar_t* library) const;
    void control(const std::string& json) const;
    // The requests the engine logged (with "log": true), oldest first.
    std::vector<std::string> requests() const;
};

// A kit beside a game with the stand-in engine in place, its requests logged.
struct EngineGame : KitBesideGame {
    // A game of the engine's own version: no newer-game warning.
    explicit EngineGame(const std::string& version = "Alfa 0.8", bool with_engine = true, bool reads_world_shape = true);
    // The "op" of every request that the engine was sent.
    std::vector<std::string> ops() const;
};
