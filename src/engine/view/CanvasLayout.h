#pragma once
#include "engine/core/Math.h"

namespace engine {

class Scene;

// The layout phase of a frame: sizes every root canvas of the scene for a screen of
// `screenSize` pixels and places its interface. A canvas below another is part of the
// outer one. Drawing afterwards only reads the placement.
void LayOutCanvases(Scene& scene, Vec2 screenSize);

}  // namespace engine
