// Tree copies through reflection: copy the objects and fields, then remap the references.
#include "platform/scene/Instantiate.h"

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {

// Copies in two passes: Copy builds the trees and records original-to-copy pairs, then Remap
// redirects references. One pass would not do, since a field may refer to an object that is copied
// later.
struct Copier {
    RemapTable table;
    std::vector<Component*> copies;

    std::unique_ptr<GameObject> Copy(const GameObject& src) {
        auto dst = std::make_unique<GameObject>(src.name());
        dst->SetTag(src.tag());
        dst->SetLayer(src.layer());
        // The copy is detached, so this stores the flag and starts nothing.
        dst->SetActive(src.activeSelf());
        table.Add(&src, dst.get());
        for (const auto& c : src.components()) {
            const TypeInfo* type = c->Type();
            if (!type || !type->create) {
                Log::Error("A component of '", src.Path(), "' cannot be copied: its class has no reflection");
                continue;
            }
            std::unique_ptr<Component> copy(static_cast<Component*>(type->create().release()));
            type->CopyFields(copy.get(), c.get());
            copy->SetEnabled(c->enabled());
            Component* placed;
            // AddComponent refuses transforms, so the copied one replaces the default made by the
            // constructor. The pointer is taken before release() gives up ownership.
            if (c.get() == src.transform()) {
                placed = copy.get();
                dst->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(copy.release())));
            } else {
                placed = dst->AddComponent(std::move(copy));
            }
            table.Add(c.get(), placed);
            copies.push_back(placed);
        }
        // Children are copied in order, and AddChild runs no lifecycle because dst has no scene.
        for (std::size_t i = 0; i < src.childCount(); ++i) dst->AddChild(Copy(*src.child(i)));
        return dst;
    }

    void Remap() {
        for (Component* c : copies) c->Type()->RemapFields(c, table);
    }
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> CloneTrees(const std::vector<const GameObject*>& originals) {
    // One Copier serves all the originals, so a reference from one root's tree into another's
    // finds its copy.
    Copier copier;
    std::vector<std::unique_ptr<GameObject>> out;
    for (const GameObject* g : originals) out.push_back(copier.Copy(*g));
    copier.Remap();
    return out;
}

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    auto trees = CloneTrees({&original});
    return std::move(trees.front());
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    // The copy is complete and remapped before it joins the scene, so Awake does not see
    // references that still point into the original.
    auto copy = CloneTree(original);
    return parent ? parent->AddChild(std::move(copy)) : Engine::Current().scene().AddRoot(std::move(copy));
}

std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals, Scene& scene) {
    return scene.AddRoots(CloneTrees(originals));
}

void Destroy(Object* object) {
    Engine::Current().scene().Destroy(object);
}

}  // namespace lb
