// TestLevel: a level with a button that wins and one that loses, for driving the whole level flow in tests.
// Its template lives with the tests, never in the shipped content.
#pragma once

#include "core/LevelItem.h"

namespace lb {

class Button;
class TypeRegistry;

class TestLevel : public LevelItem {
public:
    LB_OBJECT(TestLevel, LevelItem)
    static void Reflect(FieldsOf<TestLevel>& f);

    Ref<Button> btnWin;
    Ref<Button> btnLose;
    /// How many times OnInit ran on this copy.
    int initCount = 0;

    void OnInit() override;
    /// The win sequence: block the game screen, pulse its done mark, then win.
    void OnBtnWinClick();
    void OnBtnLoseClick();
};

void RegisterTestLevels(TypeRegistry& registry);

}  // namespace lb
