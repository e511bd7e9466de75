// Level 15 of the main campaign: "how many cars?". Every number typed is wrong; the tick that answers lies
// under the big car, which the player drags away.
#pragma once

#include "levels/puzzle/Level35.h"
#include "levels/puzzle/ZoomInput.h"
#include "levels/puzzle/ZoomSelect.h"

namespace lb {

class Level_15 : public Level_35 {
public:
    LB_OBJECT(Level_15, Level_35)
    static void Reflect(FieldsOf<Level_15>& f);

    /// The true answer; starts disabled, under the car.
    Ref<Button> btnTick;
    /// Shown when the tick is pressed.
    Ref<GameObject> objTick;

    void OnInit() override;
    /// The wrong sound, whatever the slots hold.
    void OnAnswer() override;
    /// The right sound, the tick mark, the done pulse.
    void OnBtnTickClick();
};

/// The car: rests at its anchored position, stays where it is dropped (inside the level's play area), and
/// enables a button whose body leaves its trigger area.
class Level_15_Car : public ZoomSelect {
public:
    LB_OBJECT(Level_15_Car, ZoomSelect)
    static void Reflect(FieldsOf<Level_15_Car>& f);

    /// A release at least this far from the start (anchored units) plays the right sound.
    float distace = 1000;

    void Awake() override;
    void OnDrag(Vec2 positon) override;
    void OnRelease() override;
    void OnTriggerExit2D(Collider2D* other) override;
};

class Level_15_Input : public ZoomCompaInput {
public:
    LB_OBJECT(Level_15_Input, ZoomCompaInput)
};

}  // namespace lb
