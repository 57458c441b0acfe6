#pragma once

namespace engine {

// Makes every engine component type known to prefab files and Instantiate under its
// class name. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
