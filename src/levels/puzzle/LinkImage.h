// Link-image levels: a line drawn from each question picture to its answer picture; right links turn green.
#pragma once

#include <vector>

#include "core/LevelItem.h"
#include "input/InputHandler.h"

namespace lb {

class LineRenderer;
class LinkImageQuestion;

/// Marks a picture (with a 2D collider) as an answer a line can end on.
class LinkImageAnswer : public Component {
public:
    LB_OBJECT(LinkImageAnswer, Component)
    static void Reflect(FieldsOf<LinkImageAnswer>& f);
};

/// The root of a link-image level: won once every question is linked to its own answer.
class Level_3 : public LevelItem {
public:
    LB_OBJECT(Level_3, LevelItem)
    static void Reflect(FieldsOf<Level_3>& f);

    std::vector<Ref<LinkImageQuestion>> questionList;

    /// The base's set-up, then every question learns its level.
    void OnInit() override;
    /// Starts the win sequence when every question is rightly linked; otherwise nothing.
    void OnAnswer();
};

/// A question picture with a 2D collider and its own line (a LineRenderer on the same object).
class LinkImageQuestion : public Component {
public:
    LB_OBJECT(LinkImageQuestion, Component)
    static void Reflect(FieldsOf<LinkImageQuestion>& f);

    /// The right answer; set by the content.
    Ref<LinkImageAnswer> answer;
    /// The answer last linked, or none.
    Ref<LinkImageAnswer> answerSelected;
    Ref<LineRenderer> lineRenderer;
    Ref<Level_3> manager;

    /// Remembers the level and finds the line on its own object.
    void OnInit(Level_3* level);
    /// Starts the line: two points at the question, red.
    void OnSelect();
    /// Moves the line's free end.
    void SetPosition(Vec3 pos);
    /// None: the line vanishes and the earlier answer stays. The right answer: the line turns green, the
    /// level judges, CLICK_RIGHT. Another answer: it is kept, the line stays red, CLICK_WRONG.
    void SetAnswer(LinkImageAnswer* selected);
    /// True when the answer last linked is the right one.
    bool CheckAnswer() const;
};

/// Press on a question not yet rightly linked, drag its line, let go on an answer.
class LinkImageInput : public InputHandler {
public:
    LB_OBJECT(LinkImageInput, InputHandler)

    Ref<LinkImageQuestion> selected;

    void OnSelect() override;
    void OnDrag() override;
    void OnRelease() override;
};

}  // namespace lb
