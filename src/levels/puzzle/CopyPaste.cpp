// The copy-paste pieces, targets, handler and levels.
#include "levels/puzzle/CopyPaste.h"

#include <algorithm>

#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "levels/puzzle/SceneTouch.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

// Lets the player drag pieces onto targets, or tap a piece to be offered its duplicate. The input
// handler picks a piece, moves it and on release asks the targets under the finger whether they
// accept it; an accepting target empties its list and reports to its level. Level_40 reads those
// empty lists as its win condition, so its Awake must first link each target to the level and
// initialise each piece. Level_18 ignores the targets' reports and counts its two treasure buttons
// instead.
void Show(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void CopyPasteSelect::Reflect(FieldsOf<CopyPasteSelect>& f) {
    f.Field("copy", &CopyPasteSelect::copy).Requires<RectTransform>().Requires<Collider2D>();
}

void CopyPasteSelect::OnInit() {
    if (Copy* companion = copy.Get()) companion->OnInit(*this);
    const RectTransform* rect = LayoutOf(*this);
    const Vec2 at = rect ? rect->anchoredPosition() : Vec2{};
    positionCache = {at.x, at.y, 0};
}

void CopyPasteSelect::OnDrag(Vec2 position) {
    const RectTransform* rect = LayoutOf(*this);
    // The target position is limited to the play area before the move; a piece without a layout
    // rectangle follows the finger unlimited. The z is kept, so dragging never changes depth.
    const Vec2 kept = rect ? InsidePlayArea(*rect, position) : position;
    transform()->SetPosition({kept.x, kept.y, transform()->position().z});
}

void CopyPasteSelect::OnBack() {
    if (RectTransform* rect = LayoutOf(*this)) rect->SetAnchoredPosition({positionCache.x, positionCache.y});
}

void CopyPasteSelect::OnAnswer(CopyPasteTarget& target) {
    const Vec3 at = target.transform()->position();
    transform()->SetPosition({at.x, at.y, transform()->position().z});
    // With its collider off the piece is no longer hit by the pick in CopyPastInput::OnSelect, so
    // a served piece stays on its target.
    if (Collider2D* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
}

void CopyPasteSelect::OnPress() {
    if (Copy* companion = copy.Get()) companion->ShowBtnCopy(true);
}

void CopyPasteSelect::OnCopy() {
    // Dropping the reference makes later taps find no companion in OnPress, so a piece can be
    // copied only once.
    copy = nullptr;
}

void CopyPasteKey::Reflect(FieldsOf<CopyPasteKey>& f) {
    f.Field("type", &CopyPasteKey::type);
}

// The base version is deliberately not called: the key is hidden where it was dropped, so it needs
// neither the snap to the target nor the collider switch.
void CopyPasteKey::OnAnswer(CopyPasteTarget&) {
    gameObject()->SetActive(false);
}

void Copy::Reflect(FieldsOf<Copy>& f) {
    f.Field("copyObject", &Copy::copyObject).Field("btnCopy", &Copy::btnCopy);
}

// Call it once per piece, since each call adds another click listener to the button.
void Copy::OnInit(CopyPasteSelect& piece) {
    select = &piece;
    if (Button* button = btnCopy.Get()) button->onClick.Add(Action<>(this, &Copy::OnBtnCopyClick));
}

void Copy::ShowBtnCopy(bool isShow) {
    PlayOnce(AudioType::CLICK_RIGHT);
    Show(btnCopy.Get(), isShow);
}

void Copy::OnBtnCopyClick() {
    PlayOnce(AudioType::CLICK_RIGHT);
    if (CopyPasteSelect* piece = select.Get()) piece->OnCopy();
    Show(copyObject.Get(), true);
    ShowBtnCopy(false);
}

void CopyPasteTarget::Reflect(FieldsOf<CopyPasteTarget>& f) {
    f.Field("selectList", &CopyPasteTarget::selectList).Requires<Collider2D>();
}

// Pieces are compared by identity, so a duplicate is accepted only if it is listed itself. After
// the list is emptied the answer is false for every piece.
bool CopyPasteTarget::CheckSelect(const CopyPasteSelect& piece) const {
    return std::any_of(selectList.begin(), selectList.end(),
                       [&piece](const Ref<CopyPasteSelect>& s) { return s.Get() == &piece; });
}

void CopyPasteTarget::OnAnswer(CopyPasteSelect*) {
    // The list must be emptied before the level is told, because the level's check calls IsClear
    // on this target too.
    selectList.clear();
    if (Level_40* level = manager.Get()) level->OnAnswer();
}

void CopyPasteChest::Reflect(FieldsOf<CopyPasteChest>& f) {
    f.Field("imgTrease", &CopyPasteChest::imgTrease)
        .Field("imgClose", &CopyPasteChest::imgClose)
        .Field("imgOpen", &CopyPasteChest::imgOpen)
        .Field("spriteRing", &CopyPasteChest::spriteRing)
        .Field("spriteDiamon", &CopyPasteChest::spriteDiamon);
}

void CopyPasteChest::OnAnswer(CopyPasteSelect* piece) {
    CopyPasteTarget::OnAnswer(piece);
    Show(imgTrease.Get(), true);
    const auto* key = dynamic_cast<const CopyPasteKey*>(piece);
    // A piece that is not a key still serves the chest and shows the treasure image, but the chest
    // pictures and the treasure's sprite stay as they are.
    if (!key) return;
    Show(imgClose.Get(), false);
    Show(imgOpen.Get(), true);
    PlayOnce(AudioType::CLICK_RIGHT);
    if (Image* treasure = imgTrease.Get())
        treasure->sprite = key->type == CopyPasteKeyType::ring ? spriteRing : spriteDiamon;
}

void CopyPastInput::OnSelect() {
    touchPosWorld2D = TouchInCanvas();
    downAt_ = touchPosWorld2D;
    selected = FirstHitWith<CopyPasteSelect>(touchPosWorld2D);
    isMove = false;
}

void CopyPastInput::OnDrag() {
    CopyPasteSelect* piece = selected.Get();
    if (!piece) return;
    touchPosWorld2D = TouchInCanvas();
    piece->OnDrag(touchPosWorld2D);
    const Vec2 moved = touchPosWorld2D - downAt_;
    // Squared lengths avoid a square root: the limit is 24 * 24 = 576, so a move of (20, 10) gives
    // 500 and is still a tap, while (20, 15) gives 625 and is a drag. Once set, isMove stays set
    // until release, even if the finger returns to its start.
    if (moved.x * moved.x + moved.y * moved.y > kTapSlop * kTapSlop) isMove = true;
}

void CopyPastInput::OnRelease() {
    CopyPasteSelect* piece = selected.Get();
    if (!piece) return;
    if (isMove) {
        touchPosWorld2D = TouchInCanvas();
        bool answered = false;
        // A target that refuses the piece signals a wrong answer, but the search goes on, so an
        // overlapping target can still accept it. Dropping on no target just sends the piece back
        // without a signal.
        for (Collider2D* hit : CanvasHitsAt(touchPosWorld2D)) {
            CopyPasteTarget* target = ComponentOf<CopyPasteTarget>(hit);
            if (!target) continue;
            if (target->CheckSelect(*piece)) {
                PlayOnce(AudioType::CLICK_RIGHT);
                // The piece settles first, because the target's answer can complete the level and
                // start the win sequence.
                piece->OnAnswer(*target);
                target->OnAnswer(piece);
                answered = true;
                break;
            }
            SignalWrongAnswer();
        }
        if (!answered) piece->OnBack();
    } else {
        piece->OnPress();
        // The piece follows the finger even within the tap limit, so a tap also has to put it
        // back.
        piece->OnBack();
    }
    selected = nullptr;
    isMove = false;
}

void Level_40::Reflect(FieldsOf<Level_40>& f) {
    f.Field("targetList", &Level_40::targetList).Field("selectList", &Level_40::selectList);
}

void Level_40::Awake() {
    for (const Ref<CopyPasteTarget>& target : targetList)
        if (CopyPasteTarget* t = target.Get()) t->manager = this;
    for (const Ref<CopyPasteSelect>& piece : selectList)
        if (CopyPasteSelect* p = piece.Get()) p->OnInit();
}

void Level_40::OnAnswer() {
    // An empty entry counts as served, and so does a target whose list was empty from the start.
    const bool served = std::all_of(targetList.begin(), targetList.end(),
                                    [](const Ref<CopyPasteTarget>& t) { return !t.Get() || t->IsClear(); });
    if (served) RunWinSequence();
}

void Level_18::Reflect(FieldsOf<Level_18>& f) {
    f.Field("btnDiamon", &Level_18::btnDiamon).Field("btnRing", &Level_18::btnRing);
}

void Level_18::OnInit() {
    LevelItem::OnInit();
    if (Button* b = btnDiamon.Get()) b->onClick.Add(Action<>(this, &Level_18::OnBtnDiamonClick));
    if (Button* b = btnRing.Get()) b->onClick.Add(Action<>(this, &Level_18::OnBtnRingClick));
}

void Level_18::OnBtnDiamonClick() {
    Take(btnDiamon.Get());
}

void Level_18::OnBtnRingClick() {
    Take(btnRing.Get());
}

void Level_18::Take(Button* pressed) {
    if (!pressed) return;
    pressed->interactable = false;
    PlayOnce(AudioType::CLICK_RIGHT);
    // The disabled state doubles as the record of what was taken. After the first press the other
    // button is still interactable, so nothing happens; the second press makes both conditions
    // true. Both buttons must be set for the level to be won.
    const bool both = btnDiamon && !btnDiamon->interactable && btnRing && !btnRing->interactable;
    if (both) RunWinSequence();
}

}  // namespace lb
