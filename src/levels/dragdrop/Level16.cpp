// Level 16.
#include "levels/dragdrop/Level16.h"

#include "foundation/EventsKey.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace lb {

namespace {

// Decides the level by whether the cat is still unpainted when the hold target fires. The brush
// writes its paint into colorOfType; the hold target posts an event on the Observer, and the cat's
// handle reads colorOfType in answer. Only an unpainted cat goes on to the completion step, whose
// ShowWin gives her this colour.
constexpr Color32 kBlush{240, 173, 206, 255};

}  // namespace

void Level16Handle::Reflect(FieldsOf<Level16Handle>& f) {
    f.Field("imgNormal", &Level16Handle::imgNormal)
        .Field("itemsNormalGO", &Level16Handle::itemsNormalGO)
        .Field("imgWin", &Level16Handle::imgWin)
        .Field("itemsWinGO", &Level16Handle::itemsWinGO)
        .Field("colorOfType", &Level16Handle::colorOfType);
}

void Level16Handle::Start() {
    // Kept as a member because OnDisable must remove the same callback that I_Register added.
    checkHandle_ = EventCallback(this, &Level16Handle::OnHoldEvent);
    // Buckets share this class, so only the cat may listen; otherwise every bucket would answer
    // the hold too.
    if (type == AnswerType::Cat) StartCoroutine(I_Register());
}

Coroutine Level16Handle::I_Register() {
    const auto busReady = [] { return Observer::Instance() != nullptr; };
    // The Observer may not exist yet when Start runs, so registration waits for it.
    co_await WaitUntil(busReady);
    Observer::Instance()->AddListener(EventsKey::CHECK_COMPLTETD_LEVEL_16, checkHandle_);
    // Set only after the listener is added, so a disable during the wait has nothing to remove.
    registered_ = true;
}

void Level16Handle::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    // The bus can already be gone at this point, and its listeners with it.
    if (Observer* bus = Observer::Instance())
        bus->RemoveListener(EventsKey::CHECK_COMPLTETD_LEVEL_16, checkHandle_);
}

void Level16Handle::OnHoldEvent(EventParam) {
    OnHandleCheck();
}

void Level16Handle::ChangeColor(Color32 color, AnswerType typeSet) {
    colorOfType = typeSet;
    if (imgNormal) imgNormal->color = color.ToColor();
}

void Level16Handle::OnHandleCheck() {
    if (colorOfType == AnswerType::None) return OnCompletedLevelHandle();
    Log::Error("Lose game");
    // A painted cat cannot blush any more in this play: the hold is answered, so it does not read as
    // ignored.
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level16Handle::ShowWin() {
    if (imgNormal) imgNormal->sprite = imgWin;
    if (itemsNormalGO) itemsNormalGO->SetActive(false);
    if (itemsWinGO) itemsWinGO->SetActive(true);
    // Storing Cat as the paint also makes colorOfType differ from None, so a further hold does not
    // win a second time.
    ChangeColor(kBlush, AnswerType::Cat);
}

DropHandleBase* Level16ItemDragAndDrop::HandleIn(const Component* collider) const {
    return collider ? collider->GetComponent<Level16Handle>() : nullptr;
}

void Level16ItemDragAndDrop::PaintAnimal(DropHandleBase& animal) {
    // The paint's type is stored along with its colour, because OnHandleCheck judges the type and
    // not the picture.
    static_cast<Level16Handle&>(animal).ChangeColor(GetColor32(currentColor), currentColor);
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level16PressAndHoldHandle::I_StartHoldTimer() {
    Log::Error("Call HANDLE===");
    // Posted on the bus, so the hold target needs no reference to the cat; without a bus the hold
    // has no effect.
    if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::CHECK_COMPLTETD_LEVEL_16);
}

}  // namespace lb
