// The engine's content classes.
#include "platform/scene/EngineTypes.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/paint/PixelCounter.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace lb {

// Fills the given registry with the engine's content classes: one Add per class for animation,
// transforms, rendering, UI, audio, pooling and painting, then a separate call for physics. It
// keeps no state of its own, so the result depends only on the registry passed in.
void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<AnimationPlayer>();
    registry.Add<Transform>();
    registry.Add<RectTransform>();
    registry.Add<Camera>();
    registry.Add<SpriteRenderer>();
    // SpriteMask, like RectMask and ChannelCounter below, has no header of its own name among the
    // includes; its declaration comes in through one of the others.
    registry.Add<SpriteMask>();
    registry.Add<LineRenderer>();
    registry.Add<MeshRenderer>();
    registry.Add<ParticleEmitter>();
    registry.Add<Canvas>();
    registry.Add<CanvasGroup>();
    registry.Add<RectMask>();
    registry.Add<Image>();
    registry.Add<Label>();
    registry.Add<Button>();
    registry.Add<FillScreen>();
    registry.Add<GridLayout>();
    registry.Add<ScrollView>();
    registry.Add<AudioSource>();
    registry.Add<ObjectPool>();
    registry.Add<PaintableTexture>();
    registry.Add<UndoAllStrokes>();
    registry.Add<PixelCounter>();
    registry.Add<ChannelCounter>();
    registry.Add<ScreenPainter>();
    // The physics classes are not listed here: their own function adds them to the same registry.
    RegisterPhysicsTypes(registry);
}

}  // namespace lb
