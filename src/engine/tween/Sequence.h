#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and calls. It plays its children by seeking each to its own
// time, on the sequence's clock, so they never run on their own; endless child loops
// play once here.
// Incremental loops of the whole sequence play as restarts.
class Sequence final : public Tween {
public:
    Sequence() { ease = Ease::Linear; }

    // Places `child` to start `at` seconds into the timeline.
    void Insert(double at, std::shared_ptr<Tween> child);
    void Append(std::shared_ptr<Tween> child) { Insert(duration, std::move(child)); }
    // Starts `child` together with the last one placed.
    void Join(std::shared_ptr<Tween> child) { Insert(lastStart_, std::move(child)); }
    void AppendInterval(float seconds);
    void InsertCallback(double at, Callback callback);

protected:
    void Apply(float eased, int loop) override;

private:
    struct Item {
        double start;
        std::shared_ptr<Tween> tween;
    };
    void Seek(double time);

    std::vector<Item> items_;
    double lastStart_ = 0;
    double at_ = 0;  // where the children stand
    int loop_ = 0;
};

}  // namespace engine
