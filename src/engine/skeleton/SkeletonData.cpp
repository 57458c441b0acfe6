/*
 * Finds parts of a loaded skeleton by name with a linear scan that gives the first match. Indexes
 * come back as -1 and pointers as null when nothing matches. The pointers refer into the data's
 * own containers, so they last only as long as the data does.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Looks in this skin alone; falling back to another is left to the caller.
const SpriteAttachment* SkeletonSkin::Find(int slot, const std::string& attachment) const {
    auto it = attachments.find({slot, attachment});
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view name) const {
    return IndexOf(bones, name);
}

int SkeletonData::FindSlot(std::string_view name) const {
    return IndexOf(slots, name);
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    const int i = IndexOf(skins, name);
    return i < 0 ? nullptr : &skins[i];
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    const int i = IndexOf(animations, name);
    return i < 0 ? nullptr : &animations[i];
}

}  // namespace engine
