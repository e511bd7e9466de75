// Level 30 of the main campaign: fill the six slots of the triangle so that every side adds up to 25.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/SumTiles.h"

namespace lb {

/// A placed tile is free again, and its slot empty, the moment it is dragged.
class Level30ItemDragAndDrop : public SumTile {
    LB_OBJECT(Level30ItemDragAndDrop, SumTile)
    Level30ItemDragAndDrop() = default;

    void OnDrag(PointerEventData& e) override;
};

class Level30Handle : public SumSlot {
    LB_OBJECT(Level30Handle, SumSlot)
    Level30Handle() = default;

protected:
    SumTile* TileIn(const Component* collider) const override {
        return ItemOn<Level30ItemDragAndDrop>(collider);
    }
    void Register(SumTile& tile) override;
    /// A full board wins once, or gives the wrong signal.
    void Judge() override;
};

class Level30Manager : public LevelSingleton<Level30Manager> {
    LB_OBJECT(Level30Manager, LevelSingleton<Level30Manager>)
    static void Reflect(FieldsOf<Level30Manager>& f);

    /// The three rows that must each add up to 25; a slot may stand in two of them.
    std::vector<Ref<Level30Handle>> rowTop, rowLeft, rowRight;
    Ref<GameObject> incorectGO;
    /// The filled slots by the key of the tile they hold.
    std::map<std::string, Ref<Level30Handle>> dicts;
    bool isWin = false;
    bool isIncorrect = false;

    /// Empties the slot that holds the tile `key`, if any.
    void ChangeStateOfItem(const std::string& key);
    /// Registers `value` as holding `key`, freeing the slot that held it before.
    void AddNewItem(const std::string& key, Level30Handle* value);
    /// Six slots hold tiles.
    bool IsFull() const;
    /// Every row adds up to 25; true once only.
    bool IsWin();
    void Incorrect();

private:
    static int GetSum(const std::vector<Ref<Level30Handle>>& row);
};

}  // namespace lb
