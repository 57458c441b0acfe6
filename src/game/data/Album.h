#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene2d/Sprite.h"

namespace game {

// The finished pages the player keeps, newest first, at most kPagesPerLevel of each level.
// The list lives in "journal/album.json" in the data folder, the pictures beside it.
class Album {
public:
    static constexpr std::size_t kPagesPerLevel = 5;
    struct Page {
        std::string level;
        std::string date;     // "2026-12-25 18:30", the player's local time
        std::string picture;  // file names in the album's folder
        std::string thumbnail;
        bool operator==(const Page&) const = default;
    };

    // The kept album; a damaged list is set aside as ".bad" with one line, and the album
    // starts empty.
    static Album Load();
    // Hands the list to the data writer (crash-safe, off the frame).
    void Save() const;
    // The album's folder in the data folder.
    static std::string Folder();
    // One of the album's own files (a page's picture or thumbnail) to draw.
    static engine::Sprite PictureSprite(const std::string& file);

    // Puts `page` first; gives the pages of its level it pushed beyond the limit.
    std::vector<Page> Add(Page page);
    const std::vector<Page>& pages() const { return pages_; }
    // The newest page of `level`, or none.
    const Page* LatestOf(std::string_view level) const;

private:
    std::vector<Page> pages_;
};

}  // namespace game
