// AnimationPlayer: plays an object's named keyframe clips (on the object and its children) by name, at a
// speed, and tells the object's components when the clip passes one of its events.
//
// One player serves as a shooter's attack ("attack", its length known before it plays) and as a state
// player whose state ends with an event in the content ("Spring" ending with "OnSpringEnd"). Clips advance
// by the frame's scaled time times `speed`, in the update step.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

namespace lb {

/// A component on the player's object that hears its clips' events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class AnimationPlayer : public Component {
public:
    LB_OBJECT(AnimationPlayer, Component)
    static void Reflect(FieldsOf<AnimationPlayer>& f);

    std::vector<AnimationClip> clips;
    /// Playback speed factor.
    float speed = 1;

    /// Starts `name` from its beginning, replacing what was playing; false (nothing changes) for a clip it
    /// does not have. A clip that does not loop stops at its end, holding its last pose.
    bool Play(const std::string& name, bool loop = false);
    void Stop();
    /// Afresh: nothing playing, speed 1, and every animated object back in the pose it had when the player
    /// was created.
    void Initialize();
    /// Seconds of `name` at speed 1; negative for a clip it does not have.
    float Length(const std::string& name) const;
    bool IsPlaying() const { return playing_ != nullptr; }
    /// The clip playing, or empty.
    std::string Playing() const { return playing_ ? playing_->name : std::string(); }

    void Awake() override;
    void Update() override;

private:
    const AnimationClip* Find(const std::string& name) const;
    /// Tells the receivers of every event of `clip` in (from, to], and at 0 too when `fromStart`.
    void FireEvents(const AnimationClip& clip, float from, float to, bool fromStart);

    struct Pose {
        Ref<GameObject> object;
        Vec3 position, rotation, scale;
        Ref<Sprite> sprite;
        Color color;
    };
    std::vector<Pose> start_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    bool loop_ = false;
};

}  // namespace lb
