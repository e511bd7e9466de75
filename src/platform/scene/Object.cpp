// Object identity and handle anchors.
#include "platform/scene/Object.h"

#include <atomic>

namespace lb {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})), id_(nextInstanceId++) {}

Object::~Object() {
    anchor_->target = nullptr;
}

}  // namespace lb
