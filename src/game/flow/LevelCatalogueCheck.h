#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// One fault of the shipped levels: the file (relative to the assets folder), the field
// and what is wrong.
struct CatalogueFault {
    std::string file;
    std::string field;
    std::string problem;

    std::string Describe() const { return file + ": " + field + ": " + problem; }
};

// Checks an assets folder the way the game will read it: the catalogue and its address
// table, every entry's template against the level rules, every asset path the templates
// and thumbnails name (inside the folder, present), and that no two pages are the same.
// The engine's and the game's component types are registered first, as the game does.
std::vector<CatalogueFault> CheckLevelCatalogue(const std::filesystem::path& assets);

}  // namespace game
