/*
 * Keeps the list of finished pages in memory and moves it to and from a versioned JSON file. Load
 * accepts the list whole or not at all, and Add trims a level's oldest pages. Add changes memory
 * only, so the caller has to call Save afterwards and deal with the picture files of the pages it
 * gets back.
 */
#include "game/data/Album.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "game/data/JournalFiles.h"

namespace game {
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolderName = "journal";
constexpr const char* kListName = "album.json";
constexpr int kVersion = 1;

fs::path ListPath() {
    return fs::path(Album::Folder()) / kListName;
}

// A kept file name: plain, in the album's own folder.
bool IsFileName(const std::string& name) {
    // Separators and dot names are refused so that an entry in the list cannot point outside the
    // album's folder.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

// May leave `page` half filled when it gives false; Load then discards the whole album.
bool Read(const json& j, Album::Page& page) {
    const char* keys[] = {"level", "date", "picture", "thumbnail"};
    std::string* fields[] = {&page.level, &page.date, &page.picture, &page.thumbnail};
    if (!j.is_object()) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!j.contains(keys[i]) || !j[keys[i]].is_string()) return false;
        *fields[i] = j[keys[i]].get<std::string>();
    }
    return IsFileName(page.picture) && IsFileName(page.thumbnail);
}
}  // namespace

std::string Album::Folder() {
    return (engine::DataFolder() / kFolderName).string();
}

engine::Sprite Album::PictureSprite(const std::string& file) {
    return engine::Sprite::InDataFolder(std::string(kFolderName) + "/" + file);
}

Album Album::Load() {
    Album album;
    const fs::path path = ListPath();
    auto text = ReadJournalFile(path);
    // With no text to read the album is simply empty, and nothing is set aside.
    if (!text) return album;
    // With exceptions off, broken JSON yields a discarded value, which fails the is_object test
    // below.
    const json j = json::parse(*text, nullptr, false);
    bool ok = j.is_object() && j.contains("version") && j["version"] == kVersion &&
              j.contains("pages") && j["pages"].is_array();
    if (ok)
        for (const json& e : j["pages"])
            if (!Read(e, album.pages_.emplace_back())) ok = false;
    if (!ok) {
        engine::KeepAsideAsBad(path);
        engine::Log::Warning(std::string("[Journal] ") + kListName +
                             " is damaged; kept as .bad, the album starts empty");
        return {};
    }
    return album;
}

void Album::Save() const {
    json pages = json::array();
    for (const Page& p : pages_)
        pages.push_back({{"level", p.level},
                         {"date", p.date},
                         {"picture", p.picture},
                         {"thumbnail", p.thumbnail}});
    WriteJournalFile(ListPath(), json{{"version", kVersion}, {"pages", pages}}.dump(1));
}

std::vector<Album::Page> Album::Add(Page page) {
    pages_.insert(pages_.begin(), std::move(page));
    std::vector<Page> out;
    std::size_t ofLevel = 0;
    // Read back from the list because `page` has been moved from, and copied because the erase
    // shifts elements.
    const std::string level = pages_.front().level;
    std::erase_if(pages_, [&](const Page& p) {
        // Other levels leave the counter untouched. As the list is newest first, a level's sixth
        // page is its oldest and is the one removed.
        if (p.level != level || ++ofLevel <= kPagesPerLevel) return false;
        out.push_back(p);
        return true;
    });
    return out;
}

const Album::Page* Album::LatestOf(std::string_view level) const {
    for (const Page& p : pages_)
        if (p.level == level) return &p;
    return nullptr;
}

}  // namespace game
