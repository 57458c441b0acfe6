#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace engine {

class LineRenderer;

// The finger's cutting line: while enabled, a finger that goes down off the interface
// starts a straight stroke shown by a line renderer from its start to the finger; when
// the finger lifts, a stroke at least `minLength` long cuts every enabled Sliceable in
// the scene. Strokes that start over the interface are dropped. Disabling it drops the
// stroke and clears the line.
// Prefab fields: lineWidth, minLength, color, sortingLayerName, sortingOrder.
class SliceLineDrawer : public Component {
public:
    float lineWidth = 0.04f;
    float minLength = 0.3f;  // world units
    Color color{1, 1, 1, 0.9f};
    std::string sortingLayerName = "UI";
    int sortingOrder = 100;

    static void Describe(Fields<SliceLineDrawer>& f) {
        f("lineWidth", &SliceLineDrawer::lineWidth)("minLength", &SliceLineDrawer::minLength)(
            "color", &SliceLineDrawer::color)(
            "sortingLayerName", &SliceLineDrawer::sortingLayerName)("sortingOrder",
                                                                    &SliceLineDrawer::sortingOrder);
    }

    // Cuts every enabled Sliceable in the scene along the world segment; gives how many
    // were cut.
    static int CutAll(Vec2 from, Vec2 to);
    // Switches every drawer in the running scene.
    static void SetDrawing(bool on);

    bool IsStroking() const { return stroking_; }

    void Update() override;
    void OnDisable() override;

private:
    LineRenderer* Line();
    void ShowLine(Vec2 from, Vec2 to);
    void ClearLine();

    bool stroking_ = false;
    std::int64_t finger_ = 0;
    Vec2 start_;
    Ref<LineRenderer> line_;
};

}  // namespace engine
