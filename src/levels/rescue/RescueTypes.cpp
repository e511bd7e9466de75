// The rescue family's content classes: lines drawn with physics and the hazards they stop, and the
// cutting levels' swipe, pieces and characters.
#include "levels/rescue/RescueTypes.h"

#include "levels/rescue/CutDeadEnd.h"
#include "levels/rescue/CutMeshActors.h"
#include "levels/rescue/CutMeshAnchor.h"
#include "levels/rescue/CutMeshInput.h"
#include "levels/rescue/DrawPhysicInput.h"
#include "levels/rescue/DrawPhysicLine.h"
#include "levels/rescue/Hazards.h"
#include "levels/rescue/Level20.h"
#include "levels/rescue/Level23.h"
#include "levels/rescue/LinePhysic.h"
#include "levels/rescue/SegmentCutter.h"
#include "levels/rescue/SgGirl.h"
#include "levels/rescue/Sniper.h"
#include "levels/rescue/Spring.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

// Adds the rescue levels' component classes to the registry the caller passes, which is what lets
// content name them. The registry is the only thing changed: no object is made here and no level
// is started. Each class is handed over as a type alone; for those such as SegmentCutter, Sg_girl
// and Sniper, the fields content can fill are listed in the class's own Reflect. A further class
// needs its header included above and its own line here.
void RegisterRescueLevels(TypeRegistry& registry) {
    registry.Add<DrawPhysicInput>();
    registry.Add<DrawPhysicInputAntiDrag>();
    registry.Add<DrawPhysicLine>();
    registry.Add<LinePhysic>();
    registry.Add<Level_20>();
    registry.Add<Level_1_Sg>();
    registry.Add<Level_2_Sg>();
    registry.Add<Sg_girl>();
    registry.Add<EnemyOject>();
    registry.Add<Rock>();
    registry.Add<Boom>();
    registry.Add<Bullet>();
    registry.Add<Food>();
    registry.Add<Sniper>();
    registry.Add<Spring>();
    registry.Add<Level_23>();
    registry.Add<CutMeshInput>();
    registry.Add<SegmentCutter>();
    registry.Add<CutMeshGirl>();
    registry.Add<CutMeshZombie>();
    registry.Add<CutMeshAnchor>();
    registry.Add<CutDeadEnd>();
    registry.Add<DetectAnchor>();
}

}  // namespace lb
