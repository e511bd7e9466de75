// The frame's drawing order.
#include "platform/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace lb {

// Draws a frame in a fixed order: world renderers sorted back to front, the UI system's draw list,
// collider outlines, component overlays, then the added overlay functions. OnRender decides
// whether a frame is due, draws it, saves the queued screenshots and presents; SaveScreenshot runs
// the same DrawFrame at once without presenting. The RenderContext is made afresh for each frame,
// while the texture cache lives as long as the system and is told when the frame ends.
RenderSystem::RenderSystem(Display& display)
    : display_(display),
      textures_(std::make_unique<TextureCache>(display.renderer())),
      drawEveryFrame_(!display.headless()) {
    Engine::Current().SetScreenSize(display.pixelSize());
    // Room for the pictures of about eight screens, at least 16 MiB.
    const Vec2 px = display.pixelSize();
    // Four bytes a pixel, eight times over: 1920 x 1080 gives about 63 MiB, while 320 x 240 would
    // give about 2.3 MiB and gets the minimum.
    textures_->SetBudget(std::max(std::size_t(16) << 20, std::size_t(px.x) * std::size_t(px.y) * 4 * 8));
}

// Defined here because the header only declares TextureCache, and unique_ptr needs the full type
// to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::DrawFrame() {
    SDL_Renderer* sdl = display_.renderer();
    if (!sdl) return;
    Engine& engine = Engine::Current();
    RenderContext rc(sdl, *textures_, engine.screenSize());

    engine.ui().UpdateLayout();
    const auto ui = engine.ui().DrawList();
    // Renderers inside a canvas are in Renderer::all() too; without this set they would be drawn
    // twice.
    std::set<const Renderer*> inCanvas;
    for (const UiSystem::DrawItem& item : ui)
        if (item.renderer) inCanvas.insert(item.renderer);

    const Camera* cam = Camera::main();
    rc.BeginFrame(cam ? cam->backgroundColor : Color{0, 0, 0, 1});

    // Without a camera the world is left out, but canvases and overlays are still drawn, on black.
    if (cam) {
        rc.SetCamera(cam);
        struct Item {
            Renderer* r;
            int layer, order;
            float z;
            std::size_t seq;
        };
        std::vector<Item> items;
        const auto& all = Renderer::all();
        for (std::size_t i = 0; i < all.size(); ++i) {
            Renderer* r = all[i];
            if (inCanvas.count(r)) continue;  // drawn with its canvas
            items.push_back({r, SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder,
                             r->transform()->position().z, i});
        }
        // Back to front: layer, order, then farther (larger z) first, then the order they came in.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            // std::sort does not keep equal items in order, so the list position settles ties;
            // otherwise overlapping sprites could swap places between frames.
            return a.seq < b.seq;
        });
        for (const Item& it : items) it.r->Render(rc);
    }

    for (const UiSystem::DrawItem& item : ui) {
        rc.SetCanvasScale(item.canvas->scaleFactor());
        if (item.clipped) {
            const Vec2 a = rc.CanvasToPixel(Vec3(item.clipMin)), b = rc.CanvasToPixel(Vec3(item.clipMax));
            // y turns over between canvas and pixels, so clipMin becomes the lower edge on screen;
            // min and max are sorted out again.
            rc.PushClip({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        if (item.graphic) {
            item.graphic->Draw(rc, item.alpha);
        } else {
            rc.SetCanvasSpace(true);
            item.renderer->Render(rc);
            // Switched off at once, or later world drawing such as collider outlines would use the
            // canvas scale.
            rc.SetCanvasSpace(false);
        }
        if (item.clipped) rc.PopClip();
    }

    rc.SetCamera(cam);
    if (engine.physics().debugDraw()) DrawColliders(rc);
    DrawComponentOverlays(rc);
    for (auto& overlay : overlays_) overlay(rc);
    rc.FinishFrame();
    textures_->EndFrame();
}

void RenderSystem::DrawColliders(RenderContext& rc) {
    const auto roots = Canvas::RootsInDrawOrder();
    // Shapes in canvas space use the first root canvas's scale, or 1 when there is no canvas.
    rc.SetCanvasScale(roots.empty() ? 1 : roots.front()->scaleFactor());
    for (const DebugShape& shape : Engine::Current().physics().DebugShapes()) {
        std::vector<Vec2> px;
        for (Vec2 p : shape.points)
            px.push_back(shape.canvasSpace ? rc.CanvasToPixel(Vec3(p)) : rc.WorldToPixel(Vec3(p)));
        const DebugShapeColor c = DebugColorOf(shape.kind);
        rc.DrawPolyline(px, {c.r, c.g, c.b, c.a}, shape.closed);
    }
}

void RenderSystem::DrawComponentOverlays(RenderContext& rc) {
    // A drawer may make or destroy others while it draws.
    const std::vector<IOverlayDrawer*> drawers = IOverlayDrawer::all();
    for (IOverlayDrawer* d : drawers) {
        const auto& current = IOverlayDrawer::all();
        // The pointer is looked up before it is used: a drawer destroyed by an earlier one has
        // left the list in its destructor and must not be touched.
        if (std::find(current.begin(), current.end(), d) == current.end()) continue;
        // A cast across to the component side of the object; a drawer that is no component gives
        // null and is skipped.
        auto* c = dynamic_cast<Component*>(d);
        if (c && !c->IsDestroyed() && c->IsActiveAndEnabled()) d->OnOverlay(rc);
    }
}

void RenderSystem::OnRender() {
    if (!drawEveryFrame_ && !frameRequested_ && screenshots_.empty()) return;
    // Reset before drawing, so a request made during DrawFrame holds for the next frame.
    frameRequested_ = false;
    DrawFrame();
    // Saved before Present, since SDL does not keep the back buffer's contents after presenting.
    for (const std::string& path : screenshots_) display_.SaveScreenshot(path);
    screenshots_.clear();
    display_.Present();
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshots_.push_back(std::move(path));
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    DrawFrame();
    return display_.SaveScreenshot(path);
}

}  // namespace lb
