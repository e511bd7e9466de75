// Level 11.
#include "levels/dragdrop/Level11.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Runs the level in two steps that share the manager's isDoneStep1. A resting note, found through
// its child's collider, is put aside by the handle, which sets that flag and opens the star panel.
// From then on the note counts as answered even though it was never locked. The level is won only
// by a tap on a star, which runs the win sequence from the manager.
bool Level11ItemDragAndDrop::IsAnswered() const {
    const Level11Manager* manager = Level11Manager::instance.Get();
    return DragAndDropBase::IsAnswered() || (manager && manager->isDoneStep1);
}

void Level11DragAndDropChild::Reflect(FieldsOf<Level11DragAndDropChild>& f) {
    f.Field("parent", &Level11DragAndDropChild::parent)
        .Field("parentRect", &Level11DragAndDropChild::parentRect);
}

void Level11Handle::Reflect(FieldsOf<Level11Handle>& f) {
    f.Field("starsGO", &Level11Handle::starsGO).Field("cachePos", &Level11Handle::cachePos);
}

void Level11Handle::OnTriggerStay2D(Collider2D* other) {
    auto* child = ItemOn<Level11DragAndDropChild>(other);
    // Stay reports repeat while the note rests here, so isDone lets only the first one through.
    if (!child || !child->parent || child->parent->isDragging || isDone) return;
    if (child->parentRect) child->parentRect->SetAnchoredPosition(cachePos);
    if (Level11Manager::instance) Level11Manager::instance->isDoneStep1 = true;
    isDone = true;
    OnCompletedLevelHandle();
}

// Does not call the base step: opening the panel is only half of the level, and the win sequence
// waits for OnStarClick.
void Level11Handle::OnCompletedLevelHandle() {
    PlayOnce(AudioType::CLICK_RIGHT);
    if (starsGO) starsGO->SetActive(true);
}

void Level11Manager::Reflect(FieldsOf<Level11Manager>& f) {
    f.Field("starList", &Level11Manager::starList)
        .Field("starGold", &Level11Manager::starGold)
        .Field("isDoneStep1", &Level11Manager::isDoneStep1);
}

void Level11Manager::Start() {
    androidId = Engine::Current().store().identifier();
    for (std::size_t i = 0; i < starList.size(); ++i) {
        Image* star = starList[i].Get();
        Button* button = star ? star->GetComponent<Button>() : nullptr;
        if (!button) continue;
        // The number comes from the slot, so a skipped star does not shift the others: index 4 is
        // still star 5. It is captured by value, as each handler needs its own.
        const int number = int(i) + 1;
        button->onClick.Add(Action<>::Bind(this, [this, number] { OnStarClick(number); }));
    }
}

void Level11Manager::OnStarClick(int star) {
    Log::Error("===========calll");
    // Star 3 lights indices 0, 1 and 2; the second bound covers a list shorter than the number.
    for (int i = 0; i < star && i < int(starList.size()); ++i)
        if (Image* image = starList[i].Get()) image->sprite = starGold;
    if (star == 5) Engine::Current().store().OpenURL(std::string(AppStore::kStorePagePrefix) + androidId);
    PlayOnce(AudioType::CLICK_RIGHT);
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

}  // namespace lb
