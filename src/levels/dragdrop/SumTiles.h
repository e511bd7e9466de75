// The sum-tile levels' pieces: number tiles that slots take and give back, and the board's wrong pulse.
#pragma once

#include <string>

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "platform/time/Coroutine.h"

namespace lb {

/// A number tile. Let go where no slot takes it, it goes home 0.2 s later, without a sound, unless it is
/// taken in hand again first.
class SumTile : public DragAndDropBase {
public:
    LB_OBJECT(SumTile, DragAndDropBase)
    static void Reflect(FieldsOf<SumTile>& f);

    int value = 0;

    /// The tile's key in a board's filled slots: its value as decimal text.
    std::string Key() const { return std::to_string(value); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    SumTile() : DragAndDropBase(AfterRelease::Home, kLongWrongWait) {}

private:
    Coroutine I_BackHome();

    TaskHandle backHome_;
};

/// A slot: takes any free tile that comes to rest in it, remembers its value and registers it with the
/// level's board, then lets the board judge on every report while it is filled. A tile that another slot
/// holds is not taken again, so a tile let go over two slots fills one.
class SumSlot : public DropHandleBase {
public:
    LB_OBJECT(SumSlot, DropHandleBase)

    /// The value of the tile placed here last; not cleared when it is picked up.
    int Value() const { return value; }

    void OnTriggerStay2D(Collider2D* other) override;

protected:
    SumSlot() : DropHandleBase("WIN LEVEL", true) {}

    /// The level's own tile on the collider; none: ignored.
    virtual SumTile* TileIn(const Component* collider) const = 0;
    /// Registers the tile just placed with the board.
    virtual void Register(SumTile& tile) = 0;
    /// The board's verdict, asked while the slot is filled.
    virtual void Judge() = 0;

    int value = 0;
};

/// Empties the slot that holds the tile `key` in a board's filled slots, if any.
template <class Slots>
void EmptySlotOf(Slots& dicts, const std::string& key) {
    const auto it = dicts.find(key);
    if (it == dicts.end()) return;
    if (it->second) it->second->isDone = false;
    dicts.erase(it);
}

/// A placed tile that is dragged is free again, and its slot on `board` empty.
template <class Board>
void PickUp(SumTile& tile, Board* board) {
    if (!board) return;
    const std::string key = tile.Key();
    if (board->dicts.count(key) == 0) return;
    tile.isCanDrag = true;
    board->ChangeStateOfItem(key);
}

/// The wrong board's signal, once at a time: unless the board is won or already pulsing, sets `pulsing`,
/// plays the wrong sound and pulses `marker` (0.3 s each way); `pulsing` is cleared when the pulse ends.
void PulseWrongBoard(Component* board, GameObject* marker, bool isWin, bool& pulsing);

}  // namespace lb
