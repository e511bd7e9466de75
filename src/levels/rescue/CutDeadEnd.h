// CutDeadEnd: a one-cut board whose cut is spent, with both characters standing once everything has come
// to rest, cannot be won any more; the player gets the wrong-answer feedback and the level starts again.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class CutMeshGirl;
class CutMeshZombie;
class GameObject;

class CutDeadEnd : public Component {
public:
    LB_OBJECT(CutDeadEnd, Component)
    static void Reflect(FieldsOf<CutDeadEnd>& f);

    static constexpr float kRestartSeconds = 1.5f;

    Ref<CutMeshGirl> girl;
    Ref<CutMeshZombie> zombie;
    /// Shown and pulsed with the wrong sound, if set.
    Ref<GameObject> wrongGO;
    /// How long every body of the level must lie still (in seconds) before the board counts as settled.
    float restSeconds = 1;
    /// Slower than this (world units per second) counts as still.
    float restSpeed = 0.05f;
    /// The board counts as settled this long after the cut whatever still moves (a swinging rope).
    float maxWaitSeconds = 6;

    void Update() override;

private:
    /// Whether every simulated body under the level lies still.
    bool AllAtRest() const;
    Coroutine IRestart();

    float spentFor_ = 0;
    float stillFor_ = 0;
    bool told_ = false;
};

}  // namespace lb
