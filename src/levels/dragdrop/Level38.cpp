// Level 38.
#include "levels/dragdrop/Level38.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace lb {

namespace {

// The board's dicts maps a tile's value, as text, to the slot that holds it, and tiles, slots and
// board all work through it. A slot registers its tile there and then asks for a verdict, while
// dragging a placed tile takes the entry out again. Drag reports also feed CheckSwipe, which can
// turn a 9 into a 6 and so change the key the tile registers under next.
constexpr std::size_t kSlots = 3;
constexpr int kSum = 30;
constexpr int kNine = 9, kSix = 6;
/// The shortest time a drag report is taken to span, for its speed (several reports in one frame).
constexpr float kShortestReport = 1.0f / 240;

}  // namespace

void Level38ItemDragAndDrop::Reflect(FieldsOf<Level38ItemDragAndDrop>& f) {
    f.Field("imgSwipeGO", &Level38ItemDragAndDrop::imgSwipeGO)
        .Field("swipeSpeed", &Level38ItemDragAndDrop::swipeSpeed)
        .Field("swipeDrop", &Level38ItemDragAndDrop::swipeDrop);
}

void Level38ItemDragAndDrop::OnBeginDrag(PointerEventData& e) {
    SumTile::OnBeginDrag(e);
    maxY = Position().y;
}

void Level38ItemDragAndDrop::OnDrag(PointerEventData& e) {
    // Must come before the swipe check, because the key is made from the value: a placed 9 has to
    // leave dicts as "9" before it can become a 6.
    PickUp(*this, Level38Manager::instance.Get());
    const Vec2 before = Position();
    SumTile::OnDrag(e);
    CheckSwipe(Position() - before);
}

void Level38ItemDragAndDrop::CheckSwipe(Vec2 moved) {
    const float y = Position().y;
    const float seconds = std::max(Time::UnscaledDeltaTime(), kShortestReport);
    // With the default speed, a report of 1/60 s needs 1500 / 60 = 25 units up, and a rise of 25
    // allows at most 12.5 sideways.
    const bool flick = moved.y >= swipeSpeed * seconds && moved.y >= 2 * std::fabs(moved.x);
    if (y > cacheStartPos.y) {
        if (y <= maxY) {
            isUp = false;
            if (maxY - y >= swipeDrop) isDown = true;
            return;
        }
        // A slow rise moves the mark too, so a later flick has to climb past the new height.
        maxY = y;
        isUp = flick;
        if (!isUp) return;
    } else if (!isUp) {
        return;
    }
    if (isDown && value == kNine) {
        value = kSix;
        if (imgSwipeGO) imgSwipeGO->SetActive(true);
    }
}

void Level38Handle::Register(SumTile& tile) {
    Level38Manager* board = Level38Manager::instance.Get();
    if (board && !board->IsExsist(tile.Key())) board->dicts.emplace(tile.Key(), this);
}

void Level38Handle::Judge() {
    Level38Manager* board = Level38Manager::instance.Get();
    if (!board) return;
    if (!board->IsFull()) {
        Log::Error("Is not full");
        return;
    }
    if (board->IsWin()) {
        Log::Error("Win  level");
        OnCompletedLevelHandle();
    } else {
        Log::Error("Incorrect  level");
        board->Incorrect();
    }
}

void Level38Manager::Reflect(FieldsOf<Level38Manager>& f) {
    f.Field("incorectGO", &Level38Manager::incorectGO);
}

bool Level38Manager::IsFull() const {
    return dicts.size() == kSlots;
}

bool Level38Manager::IsWin() {
    // Slots keep judging after the win; this false then leads to Incorrect, which isWin keeps
    // quiet, so the level completes only once.
    if (isWin) return false;
    int sum = 0;
    for (const auto& [key, slot] : dicts)
        if (slot) sum += slot->Value();
    // Three odd values add up to an odd sum, so 30 needs the 6, as in 6 + 11 + 13.
    isWin = sum == kSum;
    return isWin;
}

void Level38Manager::ChangeStateOfItem(const std::string& key) {
    EmptySlotOf(dicts, key);
}

void Level38Manager::Incorrect() {
    PulseWrongBoard(this, incorectGO.Get(), isWin, isIncorrect);
}

}  // namespace lb
