// Level_20 and its rescue-mode kin: a level whose drawn line sets the hazards going and starts a countdown
// that wins it.
#pragma once

#include <string>
#include <vector>

#include "core/LevelItem.h"

namespace lb {

class Label;
class Sg_girl;

class Level_20 : public LevelItem {
public:
    LB_OBJECT(Level_20, LevelItem)
    static void Reflect(FieldsOf<Level_20>& f);

    /// Seconds of the countdown.
    float winTime = 5;
    /// Each carries a DynamicObject, started in list order.
    std::vector<Ref<GameObject>> dynamicObjectList;
    /// May be empty.
    Ref<Sg_girl> girl;
    /// Shows the seconds left; may be empty.
    Ref<Label> tmpTime;

    /// The line was accepted: every dynamic object starts, the countdown runs, and no other line is drawn.
    void StartLevel() override;

    /// The countdown's text for `seconds` left: the plain decimal number (5, 2.5).
    static std::string TimeText(float seconds);

protected:
    /// Counts winTime down a second at a time, then shows the girl's win and runs the win sequence; a girl
    /// already dead wins nothing (her own loss is on its way).
    Coroutine IWin();

private:
    void ShowTime(const std::string& text);
};

/// The first rescue level: its hints go when the line is drawn.
class Level_1_Sg : public Level_20 {
public:
    LB_OBJECT(Level_1_Sg, Level_20)
    static void Reflect(FieldsOf<Level_1_Sg>& f);

    /// The hand that shows where to draw, and the dotted line that shows what.
    Ref<GameObject> handTut;
    Ref<GameObject> objLine;

    void StartLevel() override;
};

class Level_2_Sg : public Level_20 {
public:
    LB_OBJECT(Level_2_Sg, Level_20)
};

}  // namespace lb
