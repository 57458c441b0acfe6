#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// Prefab files are JSON object trees:
//   { "name": "Book", "active": true, "layer": 0, "position": [x, y, z],
//     "rotation": z or [x, y, z], "scale": s or [x, y, z],
//     "rect": { "anchorMin": [x, y], "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
//               "offsetMin", "offsetMax" },
//     "components": [ { "type": "SpriteRenderer", "enabled": true, <fields> } ],
//     "children": [ ... ] }
// An object with "rect", and every object below one, gets a RectTransform (interface).
// References name objects by path from the file's root. Any fault (bad JSON, unknown
// component type or field, wrong type, a path not in the file) loads nothing and logs one
// error naming the file, the object path and the field.

// A detached template, or nothing on failure.
std::shared_ptr<GameObject> LoadPrefab(const std::filesystem::path& file);
std::shared_ptr<GameObject> ParsePrefab(const Json& tree, const std::string& fileLabel);

}  // namespace engine
