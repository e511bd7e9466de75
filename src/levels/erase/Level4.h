// Level4Manager: wins the level the first time a coverage counter announces that its area is gone.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class Level4Manager : public Component {
public:
    LB_OBJECT(Level4Manager, Component)
    static void Reflect(FieldsOf<Level4Manager>& f);

    /// The win has been started.
    bool isDone = false;
    /// An announcement heard while a finger is still on the screen waits for its lift, and wins then unless a
    /// stroke judge has undone the strokes meanwhile: for levels where a lifted stroke is judged.
    bool waitsForLift = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCompletedLevelHandle(float percent);
    /// The right sound, then the level's win sequence.
    void LevelWin();

private:
    float heardWhileDown_ = -1;  // the percent announced during the stroke; -1 for none
};

}  // namespace lb
