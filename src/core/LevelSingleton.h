// LevelSingleton<T>: the base of a level's own manager, the one component of a level that its other parts
// share (Level17Manager and the like), reached through T::instance.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

/// The manager of the copy made last claims `instance` when its object is created, so a restarted level's
/// fresh copy takes over from the old one at once; it reads empty once that copy is destroyed. Unlike the
/// game's Singleton, nothing is kept across scenes and a second manager never destroys anything.
template <class T>
class LevelSingleton : public Component {
public:
    using Super = Component;
    static constexpr const char* StaticTypeName() { return "LevelSingleton"; }

    static inline Ref<T> instance;

    void Awake() override { instance = static_cast<T*>(this); }
};

}  // namespace lb
