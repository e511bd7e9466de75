// Level 30.
#include "levels/dragdrop/Level30.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

namespace {

constexpr std::size_t kSlots = 6;
constexpr int kRowSum = 25;

}  // namespace

void Level30ItemDragAndDrop::OnDrag(PointerEventData& e) {
    // The slot is freed before the tile moves, so a board with a tile in hand no longer counts as
    // full.
    PickUp(*this, Level30Manager::instance.Get());
    SumTile::OnDrag(e);
}

void Level30Handle::Register(SumTile& tile) {
    if (Level30Manager* board = Level30Manager::instance.Get()) board->AddNewItem(tile.Key(), this);
}

// Nothing is judged until the sixth slot is filled. IsWin answers true a single time, so a full
// board judged after the win takes the other branch, where Incorrect passes `isWin` along.
void Level30Handle::Judge() {
    Level30Manager* board = Level30Manager::instance.Get();
    if (!board || !board->IsFull()) return;
    if (board->IsWin()) {
        OnCompletedLevelHandle();
    } else {
        Log::Error("===cal 30 sound");
        board->Incorrect();
    }
}

void Level30Manager::Reflect(FieldsOf<Level30Manager>& f) {
    f.Field("rowTop", &Level30Manager::rowTop)
        .Field("rowLeft", &Level30Manager::rowLeft)
        .Field("rowRight", &Level30Manager::rowRight)
        .Field("incorectGO", &Level30Manager::incorectGO);
}

void Level30Manager::ChangeStateOfItem(const std::string& key) {
    EmptySlotOf(dicts, key);
}

void Level30Manager::AddNewItem(const std::string& key, Level30Handle* value) {
    // Must come first: emplace leaves an existing key's value alone, so a tile moved between slots
    // would stay registered to the old one.
    ChangeStateOfItem(key);
    dicts.emplace(key, value);
}

bool Level30Manager::IsFull() const {
    return dicts.size() == kSlots;
}

bool Level30Manager::IsWin() {
    if (isWin) return false;
    // Sums of 25, 25 and 24 leave `isWin` false, so the board can be judged again after a change.
    isWin = GetSum(rowTop) == kRowSum && GetSum(rowLeft) == kRowSum && GetSum(rowRight) == kRowSum;
    return isWin;
}

void Level30Manager::Incorrect() {
    PulseWrongBoard(this, incorectGO.Get(), isWin, isIncorrect);
}

int Level30Manager::GetSum(const std::vector<Ref<Level30Handle>>& row) {
    int sum = 0;
    for (const auto& slot : row)
        if (slot) sum += slot->Value();
    return sum;
}

}  // namespace lb
