// The answer-button levels: one right button among wrong ones (Level_5 and Level_33, whose wrong mark jumps
// to the pressed button; Level_32 and Level_39, whose mark pulses where it stands) and Level_28, where every
// button but one is right.
#pragma once

#include <vector>

#include "core/LevelItem.h"
#include "platform/scene/Action.h"

namespace lb {

class Button;

/// The wrong mark's pulse: shown, scale reset, to 1.2 and back over 1 s, then `onComplete`. Unlike the done
/// pulse it leaves the game screen's buttons alone.
void PulseWrongMark(GameObject* mark, Action<> onComplete);

class Level_5 : public LevelItem {
public:
    LB_OBJECT(Level_5, LevelItem)
    static void Reflect(FieldsOf<Level_5>& f);

    Ref<Button> btnRight;
    std::vector<Ref<Button>> btnWrongList;
    /// Hidden until a wrong button is pressed.
    Ref<GameObject> tfWrong;

    void OnInit() override;
    /// The done pulse, then the right sound; the button stays pressable.
    virtual void OnBtnRightClick();
    /// Every wrong button off, the mark to wrong button `index` and pulsed, the wrong sound.
    void OnBtnWrongClick(int index);
    /// The wrong buttons on again, the mark hidden.
    void OnTfWrongScaleDone();
};

class Level_33 : public Level_5 {
public:
    LB_OBJECT(Level_33, Level_5)
};

class Level_32 : public LevelItem {
public:
    LB_OBJECT(Level_32, LevelItem)
    static void Reflect(FieldsOf<Level_32>& f);

    Ref<Button> btnRight;
    std::vector<Ref<Button>> btnWrongList;
    /// Placed by the content; pulsed where it stands.
    Ref<GameObject> tfWrong;

    void OnInit() override;
    /// The right sound, then the done pulse.
    virtual void OnBtnRightClick();
    /// The wrong sound and the mark's pulse; the wrong buttons stay pressable.
    void OnBtnWrongClick();
    void OnTfWrongScaleDone();
};

class Level_39 : public Level_32 {
public:
    LB_OBJECT(Level_39, Level_32)
};

class Level_28 : public LevelItem {
public:
    LB_OBJECT(Level_28, LevelItem)
    static void Reflect(FieldsOf<Level_28>& f);

    /// Every one of them is right.
    std::vector<Ref<Button>> btnRightList;
    /// The level's own done mark, hidden until a right button is pressed.
    Ref<GameObject> tfDone;
    Ref<GameObject> tfWrong;
    Ref<Button> btnWrong;

    void OnInit() override;

private:
    /// Every right button off for the rest of the run, the level's done mark, then the win sequence.
    void OnBtnRightClick();
    /// The mark's pulse, then the wrong sound.
    void OnBtnWrongClick();

protected:
    void OnTfWrongScaleDone();
};

}  // namespace lb
