/*
 * Copies each event of the next recorded frame, maps its position from recording space to the
 * current viewport and feeds it to the Input.
 */
#include "engine/input/InputReplayer.h"

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"

namespace engine {

std::optional<double> InputReplayer::FeedNextFrame(Input& input) {
    if (done()) return std::nullopt;
    const RecordedFrame& frame = recording_.frames[next_++];
    for (RecordedEvent e : frame.events) {
        e.position = FromRecordingSpace(e.position, input.viewportSize());
        input.Feed(e);
    }
    return frame.dt;
}

}  // namespace engine
