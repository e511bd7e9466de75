// EnabledList: the enabled members of a family (renderers, bodies, colliders) in the order they were
// enabled, with removal in constant time, so that tearing down a scene of many stays linear.
#pragma once

#include <cstddef>
#include <vector>

namespace lb {

/// Each member keeps its place in the list (`T::*slot`, -1 while out of it). A removed member leaves a
/// hole; the holes are swept, keeping the order, the next time the list is read.
template <class T>
class EnabledList {
public:
    explicit EnabledList(int T::*slot) : slot_(slot) {}

    void Add(T* item) {
        if (item->*slot_ >= 0) return;
        item->*slot_ = int(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        const int at = item->*slot_;
        if (at < 0) return;
        items_[std::size_t(at)] = nullptr;
        item->*slot_ = -1;
        ++holes_;
    }
    /// Every member, in enable order, without holes. Removing members while iterating the result leaves
    /// nulls in it until the next read.
    const std::vector<T*>& Items() {
        if (holes_ == 0) return items_;
        std::size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*slot_ = int(out);
            items_[out++] = item;
        }
        items_.resize(out);
        holes_ = 0;
        return items_;
    }

private:
    int T::*slot_;
    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace lb
