// DynamicObject: what a rescue level sets in motion when its play starts.
#pragma once

namespace lb {

/// Found by component lookup on a scene object (any component of it may implement it).
class DynamicObject {
public:
    virtual ~DynamicObject() = default;
    /// The object starts to act: a hazard starts to fall, fly or shoot.
    virtual void Active() = 0;
};

}  // namespace lb
