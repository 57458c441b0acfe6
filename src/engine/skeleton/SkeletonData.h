#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene2d/Sprite.h"
#include "engine/skeleton/SkeletonCurve.h"

namespace engine {

// A place relative to a parent: offset, turn in degrees, scale.
struct SkeletonLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    SkeletonLocal setup;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: nothing
    Color color = Color::White();
};

// A picture hung on a slot's bone.
struct SpriteAttachment {
    Sprite sprite;
    SkeletonLocal local;
};

// Pictures by slot and attachment name. A skin lacking one falls back to "default".
struct SkeletonSkin {
    std::string name;
    std::map<std::pair<int, std::string>, SpriteAttachment> attachments;

    const SpriteAttachment* Find(int slot, const std::string& attachment) const;
};

template <class V>
struct SkeletonKey {
    float time = 0;
    V value{};
    SkeletonCurve curve;  // towards the next key
};

// The keys of one property of one bone or slot, in time order.
struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<SkeletonKey<Vec2>> keys;  // rotate uses x only
};

struct SlotTimeline {
    int slot = 0;
    std::vector<SkeletonKey<std::string>> attachments;  // stepped by nature
    std::vector<SkeletonKey<Color>> colors;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

// A skeleton as its file describes it; shared, never changed once loaded.
struct SkeletonData {
    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonAnimationData> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
};

}  // namespace engine
