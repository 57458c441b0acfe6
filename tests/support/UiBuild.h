#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Small builders for scenes made in code: interface objects with a RectTransform.
namespace uibuild {

// A new interface object under `parent` (none: the scene root), `size` big, its pivot
// `anchored` from the parent's centre.
inline engine::RectTransform& Ui(const char* name, engine::Transform* parent,
                                 engine::Vec2 size = {100, 100}, engine::Vec2 anchored = {}) {
    engine::GameObject& g = engine::GameObject::Create(name);
    if (parent) g.transform().SetParent(parent, false);
    auto& rt = g.UseTransform<engine::RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = anchored;
    return rt;
}

// An overlay canvas covering the screen, with no scaler.
inline engine::Canvas& OverlayCanvas(const char* name = "Canvas", int order = 0) {
    auto& rt = Ui(name, nullptr);
    auto& c = rt.gameObject().AddComponent<engine::Canvas>();
    c.sortingOrder = order;
    return c;
}

}  // namespace uibuild
