// Particles: simulated in scaled time, drawn as sprite quads or dots in one batch.
#include "platform/render/ParticleEmitter.h"

#include <cmath>

#include "platform/math/Random.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace lb {

// Simulates short-lived particles on the CPU and draws them as one triangle batch. Play resets the
// clock and emits the burst; Update then ages and moves the living particles, drops the expired
// ones and, while playing, emits the stream. Render reads the same list without changing it. Stop
// ends emission only, so particles already out live on until their lifetime passes.
void ParticleEmitter::Reflect(FieldsOf<ParticleEmitter>& f) {
    f.Field("sprite", &ParticleEmitter::sprite)
        .Field("playOnAwake", &ParticleEmitter::playOnAwake)
        .Field("loop", &ParticleEmitter::loop)
        .Field("duration", &ParticleEmitter::duration)
        .Field("burst", &ParticleEmitter::burst)
        .Field("rate", &ParticleEmitter::rate)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("speedMin", &ParticleEmitter::speedMin)
        .Field("speedMax", &ParticleEmitter::speedMax)
        .Field("angleMin", &ParticleEmitter::angleMin)
        .Field("angleMax", &ParticleEmitter::angleMax)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("gravity", &ParticleEmitter::gravity);
}

void ParticleEmitter::Start() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Emit(int count) {
    const Vec2 origin = transform()->position().XY();
    for (int i = 0; i < count; ++i) {
        const float a = Random::Range(angleMin, angleMax) * float(M_PI) / 180.0f;
        const float speed = Random::Range(speedMin, speedMax);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        // Spread by a fifth either way, so a burst does not vanish in a single frame.
        p.lifetime = lifetime * Random::Range(0.8f, 1.2f);
        p.size0 = startSize;
        p.size1 = endSize;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses the new speed.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before new ones are emitted; those left have age below lifetime, which
    // keeps Render's t below 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    owed_ += rate * dt;
    // Only whole particles are emitted and the fraction is carried over: at rate 30 and dt 0.02,
    // 0.6 is owed, then 1.2, which emits one and keeps 0.2.
    const int n = int(owed_);
    owed_ -= float(n);
    Emit(n);
    if (elapsed_ >= duration) {
        // A loop restarts the clock only; the burst belongs to Play and is not repeated.
        if (loop)
            elapsed_ = 0;
        else
            playing_ = false;
    }
}

void ParticleEmitter::Render(RenderContext& rc) {
    if (particles_.empty()) return;
    const float ppu = rc.pixelsPerWorldUnit();
    // One texture serves the whole batch, sized for the larger end of the size range, so particles
    // shrink it rather than enlarge it.
    const int texSize = std::max(2, int(std::lround(std::max(startSize, endSize) * ppu)));
    SDL_Texture* texture = sprite ? rc.textures().Get(sprite.Get(), texSize, texSize) : nullptr;
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float half = Lerp(p.size0, p.size1, t) * ppu / 2;
        if (half < 0.25f) continue;
        const Color c = Lerp(startColor, endColor, t);
        const Vec2 centre = rc.WorldToPixel(Vec3(p.position));
        const int b = int(v.size());
        if (texture) {
            v.push_back({{centre.x - half, centre.y + half}, c, {0, 1}});
            v.push_back({{centre.x - half, centre.y - half}, c, {0, 0}});
            v.push_back({{centre.x + half, centre.y - half}, c, {1, 0}});
            v.push_back({{centre.x + half, centre.y + half}, c, {1, 1}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        } else {
            // A fan of eight triangles round the centre vertex; the modulo closes it, so k = 7
            // joins b + 8 back to b + 1.
            constexpr int kSides = 8;
            v.push_back({centre, c, {}});
            for (int k = 0; k < kSides; ++k) {
                const float a = float(k) * 2.0f * float(M_PI) / kSides;
                v.push_back({{centre.x + std::cos(a) * half, centre.y + std::sin(a) * half}, c, {}});
                idx.insert(idx.end(), {b, b + 1 + k, b + 1 + (k + 1) % kSides});
            }
        }
    }
    rc.DrawTriangles(texture, v, idx);
}

}  // namespace lb
