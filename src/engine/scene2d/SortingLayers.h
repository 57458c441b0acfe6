#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's sorting layers, back to front. Renderers name their layer; an unknown name
// draws on the first layer and is reported once.
class SortingLayers {
public:
    // Replaces the list; an empty list restores the defaults "Default", "Gameplay", "UI".
    static void Configure(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    static int IndexOf(std::string_view name);
    // Changes whenever the list does, so renderers can keep the index they looked up.
    static int Version();
};

}  // namespace engine

namespace engine {

// A layer name's index, looked up again only when the name or the list changes.
class SortingLayerIndex {
public:
    int Of(const std::string& name) const {
        if (version_ != SortingLayers::Version() || name != name_) {
            version_ = SortingLayers::Version();
            name_ = name;
            index_ = SortingLayers::IndexOf(name);
        }
        return index_;
    }

private:
    mutable int version_ = 0;
    mutable std::string name_;
    mutable int index_ = 0;
};

}  // namespace engine
