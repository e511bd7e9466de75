// Level 38 of the main campaign: three tiles that add up to 30, from odd numbers only; the 9 flipped
// while it is dragged is a 6.
#pragma once

#include <map>
#include <string>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/SumTiles.h"

namespace lb {

/// A tile; the 9 turns into a 6 when it is shaken upwards while dragged: raised past its start, brought
/// back down at least `swipeDrop` below the highest point of the drag (in this drag or an earlier one),
/// then flicked up again past that point (or still rising, below its start), fast and mostly vertically.
class Level38ItemDragAndDrop : public SumTile {
    LB_OBJECT(Level38ItemDragAndDrop, SumTile)
    static void Reflect(FieldsOf<Level38ItemDragAndDrop>& f);
    Level38ItemDragAndDrop() = default;

    /// Shown when the 9 turns into a 6; may be empty.
    Ref<GameObject> imgSwipeGO;
    /// A rising stroke counts when it moves up at least this fast (canvas units a second)...
    float swipeSpeed = 1500;
    /// ...and when the tile came down at least this far (canvas units) below its highest point before.
    float swipeDrop = 40;
    /// The last report found the tile above its start, at a new highest point, rising fast.
    bool isUp = false;
    /// The tile has come down far enough below its highest point, above its start. Never cleared.
    bool isDown = false;
    /// The highest y of the current drag.
    float maxY = 0;

    void OnBeginDrag(PointerEventData& e) override;
    /// A placed tile is free again, and its slot empty; then it moves, and the swipe is checked.
    void OnDrag(PointerEventData& e) override;

private:
    void CheckSwipe(Vec2 moved);
};

class Level38Handle : public SumSlot {
    LB_OBJECT(Level38Handle, SumSlot)
    Level38Handle() = default;

protected:
    SumTile* TileIn(const Component* collider) const override {
        return ItemOn<Level38ItemDragAndDrop>(collider);
    }
    /// Registered unless another slot already holds that value.
    void Register(SumTile& tile) override;
    void Judge() override;
};

class Level38Manager : public LevelSingleton<Level38Manager> {
    LB_OBJECT(Level38Manager, LevelSingleton<Level38Manager>)
    static void Reflect(FieldsOf<Level38Manager>& f);

    Ref<GameObject> incorectGO;
    /// The filled slots by the key of the tile they hold.
    std::map<std::string, Ref<Level38Handle>> dicts;
    bool isWin = false;
    bool isIncorrect = false;

    /// Three slots hold tiles.
    bool IsFull() const;
    /// The three add up to 30; true once only.
    bool IsWin();
    bool IsExsist(const std::string& key) const { return dicts.count(key) != 0; }
    /// Empties the slot that holds the tile `key`, if any.
    void ChangeStateOfItem(const std::string& key);
    void Incorrect();
};

}  // namespace lb
