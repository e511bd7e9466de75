// Level 36 of the main campaign: bring the two friends together; the far-away tree is the bridge.
#pragma once

#include "core/LevelItem.h"

namespace lb {

class ZoomTree;

class Level_36 : public LevelItem {
public:
    LB_OBJECT(Level_36, LevelItem)
    static void Reflect(FieldsOf<Level_36>& f);

    /// The two friends and the tree.
    Ref<GameObject> botTf;
    Ref<GameObject> girlTf;
    Ref<ZoomTree> zoomTree;

    /// The level's set-up, then the tree's.
    void OnInit() override;
    /// The tree is on its target: the friends walk to either side of the middle between them, 1 unit a
    /// second, and when the girl arrives the win sequence runs.
    void OnWin();

    /// Walking speed, world units a second, and how far either friend stops from the middle.
    static constexpr float kWalkSpeed = 1;
    static constexpr float kMeetGap = 0.25f;
};

}  // namespace lb
