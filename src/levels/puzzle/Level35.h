// The number-pad levels' pad: Level_15_Answer is one answer slot, Level_35 the pad, its slots, the clear
// and the answer buttons (level 35: "1 + 1 x 0 = ?").
#pragma once

#include <vector>

#include "core/LevelItem.h"

namespace lb {

class Button;
class Label;

class Level_15_Answer : public Component {
public:
    LB_OBJECT(Level_15_Answer, Component)
    static void Reflect(FieldsOf<Level_15_Answer>& f);

    Ref<Label> tmpNumber;
    /// The expected number; content.
    int rightNumber = 0;
    /// -1 while empty.
    int currentNumber = -1;
    bool isEmpty = true;

    void Fill(int number);
    void Empty();
    /// The label shows the number, or nothing while empty.
    void RefreshLabel();
};

class Level_35 : public LevelItem {
public:
    LB_OBJECT(Level_35, LevelItem)
    static void Reflect(FieldsOf<Level_35>& f);

    /// The pad: the button at position i enters i.
    std::vector<Ref<Button>> btnList;
    /// Filled in order.
    std::vector<Ref<Level_15_Answer>> answerList;
    Ref<Button> btnAnswer;
    Ref<Button> btnClear;

    /// Wires the pad (keeping the buttons' other listeners), empties the slots, and gives the clear and
    /// answer buttons their one listener each.
    void OnInit() override;
    /// Fills the first empty slot with `number`; nothing when all are full.
    void OnChoiseNumber(int number);
    /// Empties every slot.
    void OnClear();
    /// Every slot holding its rightNumber wins (the right sound, then the done pulse); else the wrong sound,
    /// and the slots keep their numbers.
    virtual void OnAnswer();
};

}  // namespace lb
