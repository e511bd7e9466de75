// Cutting costs: one cut of a textured rope-and-chandelier sprite with its three colliders (the lower piece
// given its body, as the cutting levels do), and a drawn 540x960 frame with the two pieces, one falling,
// beside the same frame before the cut (a cut picture is drawn as textured triangles, a whole one as a
// sprite).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/cut/SpriteCutter.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A 540x960 headless screen with a camera 10 units tall, a ground and a 256 x 512 picture to cut.
class CutScene {
public:
    CutScene() {
        Log::SetEchoToStderr(false);
        EngineOptions eo;
        eo.audioDriver = "dummy";
        engine_ = std::make_unique<Engine>(eo);
        DisplayOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        display_ = std::make_unique<Display>(o);
        render_ = std::make_unique<RenderSystem>(*display_);
        render_->SetDrawEveryFrame(true);
        engine_->AddSystem(render_.get());
        GameObject* cam = engine_->scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5;
        GameObject* ground = engine_->scene().CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -4.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        std::vector<unsigned char> rgba(256 * 512 * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>((i * 37) >> 3);
        picture_ = Sprite::FromPixels(256, 512, rgba);
        picture_->pixelsPerUnit = 128;  // 2 x 4 units, 192 x 384 pixels on the screen
        level_ = engine_->scene().CreateGameObject("Level");
    }
    ~CutScene() {
        engine_->scene().Clear();
        render_.reset();
        display_.reset();
        engine_.reset();
        Log::SetEchoToStderr(true);
    }

    /// The rope (a thin box), the chandelier under it (an eight-sided polygon) and its lamp (a circle), on a
    /// static body, as a cutting level hangs them.
    GameObject* Chandelier() {
        GameObject* g = engine_->scene().CreateGameObject("Chandelier", level_);
        g->transform()->SetPosition({0, 1, 0});
        g->SetTag("Cutting");
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = picture_.get();
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        auto* rope = g->AddComponent<BoxCollider2D>();
        rope->SetSize({0.15f, 2.5f});
        rope->SetOffset({0, 0.75f});
        g->AddComponent<PolygonCollider2D>()->SetPoints({{-1, -1},
                                                         {-0.5f, -1.5f},
                                                         {0.5f, -1.5f},
                                                         {1, -1},
                                                         {1, -0.75f},
                                                         {0.5f, -0.5f},
                                                         {-0.5f, -0.5f},
                                                         {-1, -0.75f}});
        auto* lamp = g->AddComponent<CircleCollider2D>();
        lamp->SetOffset({0, -1.75f});
        lamp->SetRadius(0.25f);
        return g;
    }
    /// Cuts across the rope, as a swipe does; the lower piece gets its falling body.
    GameObject* Cut(GameObject* g) {
        auto pieces = CutSprite(*g, {-3, 2.2f}, {3, 2.4f});
        if (!pieces) return nullptr;
        pieces->secondSide->AddComponent<Rigidbody2D>();
        return pieces->secondSide;
    }
    void Frame() { engine_->Step(kFrame); }
    /// One physics step without drawing: Box2D takes in the shapes made and unmade since the last one.
    void PhysicsStep() { engine_->physics().Step(0.02f); }
    void Clear() {
        while (level_->childCount())
            engine_->scene().DestroyImmediate(level_->child(level_->childCount() - 1));
    }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<Sprite> picture_;
    GameObject* level_ = nullptr;
};

void SpriteCut(benchmark::State& state) {
    CutScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* g = scene.Chandelier();
        scene.PhysicsStep();
        state.ResumeTiming();
        GameObject* piece = scene.Cut(g);
        benchmark::DoNotOptimize(piece);
        state.PauseTiming();
        if (!piece) {
            state.SkipWithError("the cut did not split the chandelier");
            break;
        }
        scene.Clear();
        scene.PhysicsStep();
        state.ResumeTiming();
    }
}
BENCHMARK(SpriteCut)->Unit(benchmark::kMicrosecond);

/// A drawn frame with the chandelier whole (cut = 0) or cut, its lower piece falling onto the ground.
void FrameAfterCut(benchmark::State& state) {
    const bool cut = state.range(0) != 0;
    CutScene scene;
    int frames = 0;
    auto reset = [&] {
        scene.Clear();
        GameObject* g = scene.Chandelier();
        if (cut) scene.Cut(g);
        scene.Frame();
        frames = 0;
    };
    reset();
    for (auto _ : state) {
        if (++frames == 90) {
            // Hang it up again before the lower piece comes to rest.
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
        scene.Frame();
    }
}
BENCHMARK(FrameAfterCut)->ArgName("cut")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lb
