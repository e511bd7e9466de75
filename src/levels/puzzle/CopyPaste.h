// The copy-paste family: pieces dragged onto the targets that accept them, the copy button that reveals a
// duplicate of a piece, the chest that shows the treasure of its key, and the levels' root classes.
#pragma once

#include <vector>

#include "core/LevelItem.h"
#include "input/InputHandler.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Enum.h"

namespace lb {

class Button;
class Image;
class Sprite;
class Copy;
class CopyPasteTarget;

/// Which treasure a key reveals.
enum class CopyPasteKeyType : std::int32_t { diamon = 0, ring = 1 };

template <>
struct EnumInfo<CopyPasteKeyType> {
    static constexpr std::string_view name = "CopyPasteKeyType";
    static constexpr std::pair<CopyPasteKeyType, std::string_view> values[] = {
        {CopyPasteKeyType::diamon, "diamon"}, {CopyPasteKeyType::ring, "ring"}};
};

/// A draggable piece. Content gives it a layout rectangle and a 2D collider on its object.
class CopyPasteSelect : public Component {
public:
    LB_OBJECT(CopyPasteSelect, Component)
    static void Reflect(FieldsOf<CopyPasteSelect>& f);

    /// Its copy-button companion; none for a piece without one, and once the copy has been made.
    Ref<Copy> copy;
    /// Where the piece goes back to: its anchored position in the layout (z 0), which stays right when the
    /// level is moved under the game screen after it is created.
    Vec3 positionCache;

    /// Sets up the copy companion and keeps the piece's place.
    virtual void OnInit();
    /// Follows the finger (canvas space), kept inside the level's play area.
    void OnDrag(Vec2 position);
    /// Back to its place.
    virtual void OnBack();
    /// Sits on the target and can no longer be picked.
    virtual void OnAnswer(CopyPasteTarget& target);
    /// Offers the copy button, when it has a companion.
    void OnPress();
    /// Forgets the companion.
    void OnCopy();
};

/// A key of a treasure type; taken by a chest, it goes out of sight.
class CopyPasteKey : public CopyPasteSelect {
public:
    LB_OBJECT(CopyPasteKey, CopyPasteSelect)
    static void Reflect(FieldsOf<CopyPasteKey>& f);

    CopyPasteKeyType type = CopyPasteKeyType::diamon;

    void OnAnswer(CopyPasteTarget& target) override;
};

/// A piece's copy button and the duplicate it reveals (hidden until the copy is made).
class Copy : public Component {
public:
    LB_OBJECT(Copy, Component)
    static void Reflect(FieldsOf<Copy>& f);

    Ref<CopyPasteSelect> copyObject;
    Ref<CopyPasteSelect> select;
    Ref<Button> btnCopy;

    /// Links the companion to its piece and wires the button.
    void OnInit(CopyPasteSelect& piece);
    /// The right sound (also when hiding), then the button shows or hides.
    void ShowBtnCopy(bool isShow);

private:
    void OnBtnCopyClick();
};

class Level_40;

/// A target that accepts one piece of its list.
class CopyPasteTarget : public Component {
public:
    LB_OBJECT(CopyPasteTarget, Component)
    static void Reflect(FieldsOf<CopyPasteTarget>& f);

    /// The pieces it accepts; emptied when it accepts one.
    std::vector<Ref<CopyPasteSelect>> selectList;
    Ref<Level_40> manager;

    void OnInit(Level_40& level) { manager = &level; }
    bool CheckSelect(const CopyPasteSelect& piece) const;
    /// Accepts `piece` (none for none): accepts nothing more, and the level judges.
    virtual void OnAnswer(CopyPasteSelect* piece);
    bool IsClear() const { return selectList.empty(); }
};

/// A chest that opens for a key and shows the treasure of the key's type.
class CopyPasteChest : public CopyPasteTarget {
public:
    LB_OBJECT(CopyPasteChest, CopyPasteTarget)
    static void Reflect(FieldsOf<CopyPasteChest>& f);

    Ref<Image> imgTrease;
    Ref<Image> imgClose;
    Ref<Image> imgOpen;
    Ref<Sprite> spriteRing;
    Ref<Sprite> spriteDiamon;

    void OnAnswer(CopyPasteSelect* piece) override;
};

/// Picks a piece, drags it, and pastes it on a target that accepts it; a tap offers the piece's copy.
class CopyPastInput : public InputHandler {
public:
    LB_OBJECT(CopyPastInput, InputHandler)

    Ref<CopyPasteSelect> selected;
    /// Set once the finger has dragged the piece beyond a tap's wobble.
    bool isMove = false;

    void OnSelect() override;
    void OnDrag() override;
    void OnRelease() override;

    /// How far (canvas units) a finger may wander and still be a tap: a real tap is rarely perfectly still.
    static constexpr float kTapSlop = 24;

private:
    Vec2 downAt_;
};

/// The level: links its targets and pieces when created, and is won once every target has a piece.
class Level_40 : public LevelItem {
public:
    LB_OBJECT(Level_40, LevelItem)
    static void Reflect(FieldsOf<Level_40>& f);

    std::vector<Ref<CopyPasteTarget>> targetList;
    /// Every piece, duplicates hidden at the start included.
    std::vector<Ref<CopyPasteSelect>> selectList;

    void Awake() override;
    /// Starts the win sequence when every target is clear.
    virtual void OnAnswer();
};

/// Won by pressing both treasure buttons, not by serving the targets.
class Level_18 : public Level_40 {
public:
    LB_OBJECT(Level_18, Level_40)
    static void Reflect(FieldsOf<Level_18>& f);

    Ref<Button> btnDiamon;
    Ref<Button> btnRing;

    void OnInit() override;
    void OnAnswer() override {}

private:
    void OnBtnDiamonClick();
    void OnBtnRingClick();
    void Take(Button* pressed);
};

}  // namespace lb
