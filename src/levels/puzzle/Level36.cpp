// Level 36.
#include "levels/puzzle/Level36.h"

#include "levels/puzzle/ZoomSelect.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace lb {

// Walks two friends towards each other once the level is solved, then wins. OnInit hands this
// level to the tree after the base set-up, and OnWin chains the win sequence to the end of the
// girl's walk.
void Level_36::Reflect(FieldsOf<Level_36>& f) {
    f.Field("botTf", &Level_36::botTf)
        .Field("girlTf", &Level_36::girlTf)
        .Field("zoomTree", &Level_36::zoomTree);
}

void Level_36::OnInit() {
    LevelItem::OnInit();
    if (ZoomTree* tree = zoomTree.Get()) tree->OnInit(this);
}

void Level_36::OnWin() {
    GameObject* bot = botTf.Get();
    GameObject* girl = girlTf.Get();
    // With a friend missing there is no pair of walks to wait for, so the win runs at once.
    if (!bot || !girl) {
        RunWinSequence();
        return;
    }
    const Vec3 botAt = bot->transform()->position();
    const Vec3 girlAt = girl->transform()->position();
    const float mid = (botAt.x + girlAt.x) / 2;
    // For a bot at x 0 and a girl at x 4 the middle is 2, and they stop at 1.75 and 2.25. Both
    // walk 1.75 units, so they arrive together.
    Tweens::Move(bot->transform(), {mid - kMeetGap, botAt.y, botAt.z}, kWalkSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear);
    Tweens::Move(girl->transform(), {mid + kMeetGap, girlAt.y, girlAt.z}, kWalkSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(Action<>(static_cast<LevelItem*>(this), &LevelItem::RunWinSequence));
}

}  // namespace lb
