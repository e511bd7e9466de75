// Level 12.
#include "levels/dragdrop/Level12.h"

#include "levels/dragdrop/LevelSounds.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace lb {

// Lets the brush recolour the dog and judges the paint at that moment, without the resting-item
// acceptance of the base handle. The brush finds the dog through HandleIn.
void Level12Handle::Reflect(FieldsOf<Level12Handle>& f) {
    f.Field("imgItem", &Level12Handle::imgItem);
}

void Level12Handle::ChangeColor(Color32 color) {
    if (imgItem) imgItem->color = color.ToColor();
}

DropHandleBase* Level12ItemDragAndDrop::HandleIn(const Component* collider) const {
    return collider ? collider->GetComponent<Level12Handle>() : nullptr;
}

void Level12ItemDragAndDrop::PaintAnimal(DropHandleBase& animal) {
    // The cast relies on the animal being a Level12Handle, the type HandleIn looks up.
    auto& dog = static_cast<Level12Handle&>(animal);
    dog.ChangeColor(GetColor32(currentColor));
    // Judged after the colour is applied, so a wrong paint also shows on the dog.
    if (currentColor == AnswerType::BlackPaintBucket)
        dog.OnCompletedLevelHandle();
    else
        PlayOnce(AudioType::CLICK_WRONG);
}

}  // namespace lb
