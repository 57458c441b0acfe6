/*
 * Fills the global component registry with the engine's component types, so that a type name
 * written in data can be matched to a C++ class. Each call ties the class given as template
 * argument to one string key; nothing here creates a component. The input components come from
 * their own function, called first, and the rest are listed one by one. Code that looks these
 * types up by name needs this to have run before it.
 */
#include "engine/EngineComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/InputComponents.h"
#include "engine/pagecurl/PageCurlBook.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "engine/slicing/Sliceable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/GridView.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// A new component class needs a line here or in RegisterInputComponents; the compiler cannot
// notice a missing one.
void RegisterEngineComponents() {
    RegisterInputComponents();
    auto& r = ComponentRegistry::Global();
    // The one entry here whose key differs from its class name: data must say "rect" to reach
    // RectTransform.
    r.RegisterTransform<RectTransform>("rect");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<SortingGroup>("SortingGroup");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkeletonAnimation>("SkeletonAnimation");
    r.Register<Camera>("Camera");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<MeshImage>("MeshImage");
    r.Register<PageCurlBook>("PageCurlBook");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<Sliceable>("Sliceable");
    r.Register<SliceLineDrawer>("SliceLineDrawer");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<Slider>("Slider");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<GridView>("GridView");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<FitInParent>("FitInParent");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<EventSystem>("EventSystem");
}

}  // namespace engine
