// The list of overlay drawers.
#include "platform/render/OverlayDrawer.h"

#include <algorithm>

namespace lb {
namespace {
// Keeps each living drawer in one function-local list, built on first use, so a drawer constructed
// during static initialisation still finds it.
std::vector<IOverlayDrawer*>& Drawers() {
    static std::vector<IOverlayDrawer*> drawers;
    return drawers;
}
}  // namespace

IOverlayDrawer::IOverlayDrawer() {
    Drawers().push_back(this);
}
IOverlayDrawer::~IOverlayDrawer() {
    std::erase(Drawers(), this);
}

const std::vector<IOverlayDrawer*>& IOverlayDrawer::all() {
    return Drawers();
}

}  // namespace lb
