// Link-image levels.
#include "levels/puzzle/LinkImage.h"

#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "levels/puzzle/ScenePointer.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

namespace {

// Lets the player draw a line from a question picture to an answer picture, and wins when all the
// links are right. LinkImageInput picks a question on press, moves the line's free end on drag,
// and on release passes on the answer under the pointer, or null. The question stores that answer,
// colours its line and, when right, has the level check its questions. OnInit must come first: it
// supplies the line and the level, and without the level a right link cannot lead to a win.
constexpr Color kLinking{0.9f, 0.16f, 0.16f, 1};
constexpr Color kLinked{0.18f, 0.68f, 0.25f, 1};

void Paint(LineRenderer& line, Color color) {
    line.startColor = color;
    line.endColor = color;
}

}  // namespace

void LinkImageAnswer::Reflect(FieldsOf<LinkImageAnswer>& f) {
    f.Requires<Collider2D>();
}

void Level_3::Reflect(FieldsOf<Level_3>& f) {
    f.Field("questionList", &Level_3::questionList);
}

void Level_3::OnInit() {
    LevelItem::OnInit();
    for (const Ref<LinkImageQuestion>& q : questionList)
        if (q) q->OnInit(this);
}

void Level_3::OnAnswer() {
    // One question unlinked or wrongly linked is enough to stop here. With two of three linked,
    // the third has no answerSelected and fails its check.
    for (const Ref<LinkImageQuestion>& q : questionList)
        if (q && !q->CheckAnswer()) return;
    RunWinSequence();
}

void LinkImageQuestion::Reflect(FieldsOf<LinkImageQuestion>& f) {
    f.Field("answer", &LinkImageQuestion::answer).Requires<Collider2D>().Requires<LineRenderer>();
}

void LinkImageQuestion::OnInit(Level_3* level) {
    manager = level;
    lineRenderer = GetComponent<LineRenderer>();
}

void LinkImageQuestion::OnSelect() {
    LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    const Vec3 at = transform()->position();
    line->SetPositionCount(2);
    line->SetPosition(0, at);
    // Both ends start on the question, so the line has no length until the first drag.
    line->SetPosition(1, at);
    Paint(*line, kLinking);
}

void LinkImageQuestion::SetPosition(Vec3 pos) {
    // The free end exists only after OnSelect has set two points; a release on no answer takes the
    // count back to 0.
    if (LineRenderer* line = lineRenderer.Get(); line && line->positionCount() >= 2)
        line->SetPosition(1, pos);
}

void LinkImageQuestion::SetAnswer(LinkImageAnswer* selected) {
    LineRenderer* line = lineRenderer.Get();
    if (!selected) {
        if (line) line->SetPositionCount(0);
        return;
    }
    // Stored before the check, because CheckAnswer reads it both here and when the level goes
    // through its questions.
    answerSelected = selected;
    if (CheckAnswer()) {
        if (line) Paint(*line, kLinked);
        if (Level_3* level = manager.Get()) level->OnAnswer();
        PlayOnce(AudioType::CLICK_RIGHT);
    } else {
        SignalWrongAnswer();
    }
}

bool LinkImageQuestion::CheckAnswer() const {
    // The first test keeps two empty references from matching: a question with no answer set and
    // nothing linked would otherwise count as right.
    return answerSelected && answerSelected.Get() == answer.Get();
}

void LinkImageInput::OnSelect() {
    // A press on a popup over the level, or on the banner, belongs to that widget.
    if (Input::IsFirstFingerOverWidget()) return;
    touchPosWorld2D = PointerWorld(cam.Get());
    for (Collider2D* hit : HitsAt(touchPosWorld2D)) {
        auto* q = hit->GetComponent<LinkImageQuestion>();
        // A solved question is skipped rather than ending the search, so its link cannot be
        // redrawn and an open question overlapping it can still be picked.
        if (!q || q->CheckAnswer()) continue;
        selected = q;
        q->OnSelect();
        return;
    }
}

void LinkImageInput::OnDrag() {
    LinkImageQuestion* q = selected.Get();
    if (!q) return;
    touchPosWorld2D = PointerWorld(cam.Get());
    // The free end takes the question's z, which keeps the line in one plane.
    q->SetPosition(Vec3(touchPosWorld2D, q->transform()->position().z));
}

void LinkImageInput::OnRelease() {
    LinkImageQuestion* q = selected.Get();
    if (!q) return;
    touchPosWorld2D = PointerWorld(cam.Get());
    LinkImageAnswer* answer = nullptr;
    // Hits without an answer, such as a question's own collider, leave the pointer null and the
    // search goes on; if none has one, SetAnswer gets null.
    for (Collider2D* hit : HitsAt(touchPosWorld2D))
        if ((answer = hit->GetComponent<LinkImageAnswer>())) break;
    selected = nullptr;
    q->SetAnswer(answer);
}

}  // namespace lb
