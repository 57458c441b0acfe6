/*
 * Enters the gesture, collider and button components in the global registry, each under its class
 * name.
 */
#include "engine/input/InputComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Button2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/PinchScale.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/input/TwistRotate.h"

namespace engine {

void RegisterInputComponents() {
    // The strings are the keys the types are registered under, so renaming a class must not change
    // its string while data still uses it.
    auto& r = ComponentRegistry::Global();
    r.Register<DragTranslate>("DragTranslate");
    r.Register<PinchScale>("PinchScale");
    r.Register<TwistRotate>("TwistRotate");
    r.Register<BoxCollider2D>("BoxCollider2D");
    r.Register<CircleCollider2D>("CircleCollider2D");
    r.Register<PolygonCollider2D>("PolygonCollider2D");
    r.Register<Button2D>("Button2D");
}

}  // namespace engine
