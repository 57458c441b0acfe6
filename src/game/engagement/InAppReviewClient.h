#pragma once
#include "engine/core/Component.h"
namespace game {
class InAppReviewClient : public engine::Component {
public:
    void StartRequestReview() {}
};
}  // namespace game
