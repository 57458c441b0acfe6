#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Our skeleton files (JSON):
//   { "bones": [ {"name": "root"}, {"name": "tail", "parent": "root", "x": 0.2, "y": 0,
//                 "rotation": 10, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "tail", "bone": "tail", "attachment": "tail", "color": "#ffffff"} ],
//     "skins": { "default": { "tail": { "tail": {"sprite": "art/anim/cat_tail.svg",
//                                                 "x": 0.4, "rotation": 0} } } },
//     "animations": { "idle": {
//        "bones": { "tail": { "rotate": [ {"time": 0, "angle": -8, "curve": [0.4, 0, 0.6, 1]},
//                                          {"time": 1, "angle": 8} ],
//                             "translate": [ {"time": 0, "x": 0, "y": 0, "curve": "stepped"} ],
//                             "scale": [ {"time": 0, "x": 1, "y": 1} ] } },
//        "slots": { "tail": { "attachment": [ {"time": 0.5, "name": "tail_up"} ],
//                             "color": [ {"time": 0, "color": "#ffffffff"} ] } } } } }
// Bones list parents before children. A key's "curve" ("linear", "stepped" or four Bezier
// control values) shapes the way to the next key. Sprites are written as in prefabs.
// Any fault gives no data and one error line naming the file and the place.
std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view text, std::string_view file);
// Reads and parses a file under the asset root; loaded once per engine.
std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& assetPath);

}  // namespace engine
