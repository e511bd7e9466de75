// ParticleEmitter: a small burst-and-stream particle effect (explosions, sparkles, confetti).
#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace lb {

class ParticleEmitter : public Renderer {
public:
    LB_OBJECT(ParticleEmitter, Renderer)
    static void Reflect(FieldsOf<ParticleEmitter>& f);

    Ref<Sprite> sprite;  // none: round dots
    bool playOnAwake = true;
    bool loop = false;
    /// Seconds the emitter emits for, per loop.
    float duration = 1;
    /// Particles made at once when it starts playing.
    int burst = 20;
    /// Particles per second while it plays.
    float rate = 0;
    float lifetime = 1;
    float speedMin = 1, speedMax = 3;
    /// Directions, in degrees from +x, counter-clockwise.
    float angleMin = 0, angleMax = 360;
    float startSize = 0.3f, endSize = 0.0f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    /// World units per second squared, downwards.
    float gravity = 0;

    void Play();
    void Stop();
    /// True while it emits or particles are alive.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }

    void Start() override;
    void Update() override;
    void Render(RenderContext& rc) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size0 = 0, size1 = 0;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0, owed_ = 0;
};

}  // namespace lb
