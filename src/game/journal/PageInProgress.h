#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene2d/Sprite.h"
#include "game/data/Step.h"

namespace game {

// The page a player left unfinished, kept in a file of its own beside the save so that
// starting the level again rebuilds it: the step reached and every placed item as drawn.
struct PageInProgress {
    // One sprite of a placed item, its object's own (path "") or a child's.
    struct Part {
        std::string path;  // from the item's object
        engine::Sprite sprite;
        engine::Vec2 size{1, 1};
        int sortingOrder = 0;
        engine::Vec3 position, euler, scale{1, 1, 1};  // local
        std::vector<engine::Vec2> cut;                 // the outline left by cutting; empty: whole
        bool operator==(const Part&) const = default;
    };
    // Where a placed item hangs.
    enum class Holder { Page, Cover, OwnStep };
    struct Placed {
        std::int32_t stepIndex = 0;
        Step step = Step::BOOK_COVER;
        // The object it is a copy of, from the level's root; empty: the step's own item.
        std::string copyOf;
        Holder holder = Holder::Page;
        std::vector<Part> parts;        // the first is the item's object itself
        std::optional<int> groupOrder;  // the item's sorting group, when it draws as one
        bool operator==(const Placed&) const = default;
    };

    std::string level;
    std::int32_t step = 0;
    bool pageOpen = false;
    engine::Sprite pageSprite;
    engine::Vec3 pagePosition;
    float originBookOutsideX = 0;
    std::int32_t coverStep = -1;  // the step whose item is the cover; -1: none yet
    std::vector<Placed> items;

    bool operator==(const PageInProgress&) const = default;
};

// The kept page, or none when there is none. A damaged file is set aside as
// "<file>.bad" with one line, and gives none.
std::optional<PageInProgress> ReadPageInProgress();
// Hands `page` to the data writer (crash-safe, off the frame).
void KeepPageInProgress(const PageInProgress& page);
void ForgetPageInProgress();

}  // namespace game
