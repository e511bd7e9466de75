// The painting facility's counters during a stroke on a 1024x1024 texture: one frame's segment of the
// stroke with the running counts read (0), the same segment followed by a full recount (1), and the segment
// alone (2), so that each way's counting cost is its figure less the last.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Stroke {
    lb::Vec2 at{0, 24};
    lb::Brush brush;
    /// The next frame's segment: 24 pixels along rows 48 pixels apart, painting and erasing by turns so that
    /// every pass changes the pixels again.
    void Frame(lb::PaintableTexture& t) {
        lb::Vec2 to{at.x + 24, at.y};
        if (to.x > 1024) {
            to = {0, at.y + 48};
            if (to.y > 1024) {
                to.y = 24;
                brush.mode = brush.mode == lb::BrushMode::Erase ? lb::BrushMode::Paint : lb::BrushMode::Erase;
            }
            at = to;
        }
        t.Stroke(at, to, 24, brush);
        at = to;
    }
};

void PaintCounters(benchmark::State& state) {
    const bool recount = state.range(0) == 1, counted = state.range(0) != 2;
    lb::Log::SetEnabled(false);
    lb::EngineOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    lb::Engine engine(o);
    auto canvas = std::make_unique<lb::GameObject>("Canvas");
    canvas->ReplaceTransform(std::make_unique<lb::RectTransform>());
    canvas->AddComponent<lb::Canvas>();
    lb::GameObject* root = engine.scene().AddRoot(std::move(canvas));
    auto g = std::make_unique<lb::GameObject>("Cover");
    auto rt = std::make_unique<lb::RectTransform>();
    rt->SetSizeDelta({2048, 2048});
    g->ReplaceTransform(std::move(rt));
    g->AddComponent<lb::Image>();
    auto* texture = g->AddComponent<lb::PaintableTexture>();
    root->AddChild(std::move(g));
    if (texture->width() != 1024 || texture->height() != 1024) {
        state.SkipWithError("the texture is not 1024x1024");
        return;
    }
    if (counted && !recount) texture->Watch(127);
    Stroke stroke;
    stroke.brush.color = {0.2f, 0.6f, 0.9f, 1};
    for (auto _ : state) {
        stroke.Frame(*texture);
        if (counted) benchmark::DoNotOptimize(recount ? texture->Recount(127) : texture->CountsAbove(127));
    }
    state.SetLabel(recount ? "full recount" : counted ? "incremental" : "stroke alone");
}
BENCHMARK(PaintCounters)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
