// Level 22's groups: the merge of two groups at a join and the re-placing of the joined piece's group.
#include <algorithm>

#include "levels/dragdrop/Level22.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps a group's list free of duplicates. IsWin compares list sizes with the number of pieces, so
// a repeated id would make a group look larger than it is.
void AppendOnce(std::vector<int>& list, int id) {
    if (!Contains(list, id)) list.push_back(id);
}

/// Appends to `group` each member of `from` that is neither `a` nor `b`, once.
void AppendMembers(std::vector<int>& group, const std::vector<int>& from, int a, int b) {
    for (int m : from)
        if (m != a && m != b) AppendOnce(group, m);
}

}  // namespace

void Level22Manager::Reflect(FieldsOf<Level22Manager>& f) {
    f.Field("listHandleItems", &Level22Manager::listHandleItems)
        .Field("listDragAndDropItems", &Level22Manager::listDragAndDropItems)
        .Field("level22Hidens", &Level22Manager::level22Hidens);
}

// Looks up with find, not operator[], so asking about a lone piece leaves no empty entry behind.
// Null therefore means "never joined", which CheckDonePart relies on. Adding other entries to the
// map does not move the list pointed to.
Level22Manager::Group* Level22Manager::GroupOf(int id) {
    const auto it = dictMerge.find(id);
    return it == dictMerge.end() ? nullptr : &it->second;
}

Level22ItemDragAndDrop* Level22Manager::Piece(int id) const {
    for (const auto& piece : listDragAndDropItems)
        if (piece && piece->id == id) return piece.Get();
    return nullptr;
}

RectTransform* Level22Manager::RectOf(int id) const {
    Level22ItemDragAndDrop* piece = Piece(id);
    return piece ? piece->ownRect.Get() : nullptr;
}

Level22HidenPieces* Level22Manager::GetHidePieace(int id, int targetId) const {
    for (const auto& marker : level22Hidens)
        if (marker && marker->parentHandle && marker->parentHandle->id == id && marker->targetId == targetId)
            return marker.Get();
    return nullptr;
}

void Level22Manager::ChangeStateOfItems(int id, bool isDragging) {
    const Group* group = GroupOf(id);
    if (!group) return;
    for (int member : *group)
        if (Level22ItemDragAndDrop* piece = Piece(member)) piece->isDragging = isDragging;
}

void Level22Manager::MoveItems(int id, Vec2 moved) {
    const Group* group = GroupOf(id);
    if (!group) return;
    // Piece `id` is not in its own list and has already made this move, so only the others are
    // shifted here. It joins `members` afterwards, because the pull back inside must move the
    // whole group alike.
    std::vector<Level22ItemDragAndDrop*> members;
    for (int member : *group)
        if (Level22ItemDragAndDrop* piece = Piece(member)) members.push_back(piece);
    for (Level22ItemDragAndDrop* piece : members) piece->SetPosition(piece->Position() + moved);
    if (Level22ItemDragAndDrop* self = Piece(id)) members.push_back(self);
    // A member pushed past the play area's edge holds the whole group back; a few rounds settle a group
    // that touches two edges.
    for (std::size_t round = 0; round < 2 * members.size(); ++round) {
        // The first member found outside sets the shift for everyone, which keeps the pieces'
        // distances unchanged. With three members there are at most six rounds, so a group that
        // cannot fit still ends the loop.
        Vec2 shift;
        for (Level22ItemDragAndDrop* piece : members)
            if ((shift = piece->ShiftIntoPlayArea()) != Vec2{}) break;
        if (shift == Vec2{}) break;
        for (Level22ItemDragAndDrop* piece : members) piece->SetPosition(piece->Position() + shift);
    }
}

void Level22Manager::BringToFront(int id) {
    if (const Group* group = GroupOf(id))
        for (int member : *group)
            if (Level22ItemDragAndDrop* piece = Piece(member)) piece->gameObject()->SetAsLastSibling();
    // Comes after the loop because each call moves its piece to the end of the siblings, so the
    // last call ends up on top. It also serves a piece without a group.
    if (Level22ItemDragAndDrop* piece = Piece(id)) piece->gameObject()->SetAsLastSibling();
}

// A list leaves out its own piece, hence the one added: with nine pieces, a list of eight wins.
bool Level22Manager::IsWin(int id) const {
    const auto it = dictMerge.find(id);
    const std::size_t size = it == dictMerge.end() ? 0 : it->second.size();
    return listDragAndDropItems.size() == size + 1;
}

// A join point may sit on either of the two pieces, so both directions are checked. Handles
// already done are skipped and keep the rectangle they remember, which PlaceNextTo later uses to
// move the joined piece.
void Level22Manager::MarkJoinPoints(int k, int x, RectTransform* xRect) {
    for (const auto& handle : listHandleItems) {
        if (!handle || handle->isDone) continue;
        if (handle->ParentId() == k && handle->targetId == x) {
            handle->isDone = true;
            handle->cachePieces = xRect;
        } else if (handle->ParentId() == x && handle->targetId == k) {
            handle->isDone = true;
            handle->cachePieces = RectOf(k);
        }
    }
}

void Level22Manager::PlaceNextTo(int id, int targetId, bool doneOnly) {
    for (const auto& handle : listHandleItems) {
        if (!handle || (doneOnly && !handle->isDone)) continue;
        // The join point is on the piece to be moved, so its slot says where the target goes, not
        // the reverse. The marker inside the target gives the missing offset.
        if (handle->ParentId() == id && handle->targetId == targetId) {
            const Level22HidenPieces* marker = GetHidePieace(targetId, id);
            RectTransform* rect = doneOnly ? handle->parentHandle->ownRect.Get() : handle->parentRect.Get();
            if (!marker || !marker->ownRect || !marker->parentRect || !rect) continue;
            rect->SetAnchoredPosition(marker->ownRect->anchoredPosition() +
                                      marker->parentRect->anchoredPosition());
        } else if (handle->ParentId() == targetId && handle->targetId == id) {
            if (!handle->cachePieces || !handle->piecesTrans || !handle->parentRect) continue;
            // The join point is on the target: the slot's offset is added to the target's
            // position. With the target at (100, 50) and the slot at (40, 0), the piece goes to
            // (140, 50).
            handle->cachePieces->SetAnchoredPosition(handle->piecesTrans->anchoredPosition() +
                                                     handle->parentRect->anchoredPosition());
        }
    }
}

// The first parent recorded for a child stands. RecursiveFunc relies on this when it offers a
// piece again under a different parent.
void Level22Manager::AddToTree(int child, int parent) {
    const bool known = std::any_of(treeBinaryDict.begin(), treeBinaryDict.end(),
                                   [child](const auto& entry) { return entry.first == child; });
    if (!known) treeBinaryDict.emplace_back(child, parent);
}

// Collects the pieces one done join point away from `k`, whichever end carries the handle, passing
// over `parent` and those in `lstMoves`. `found` and `last` carry over between calls from the same
// loop, so `found` may also hold pieces reached from an earlier `k`.
void Level22Manager::GetList(Group& found, int& last, int k, int parent) {
    const auto reach = [&](int x) {
        found.push_back(x);
        AddToTree(x, k);
        lstMoves.push_back(x);
        last = k;
    };
    for (const auto& handle : listHandleItems) {
        if (!handle || !handle->isDone) continue;
        const int on = handle->ParentId();
        if (on == k && handle->targetId != parent && !Contains(lstMoves, handle->targetId))
            reach(handle->targetId);
        else if (handle->targetId == k && on != parent && !Contains(lstMoves, on))
            reach(on);
    }
}

void Level22Manager::RecursiveFunc(const Group& list, int parent) {
    Group found;
    int last = -1;
    for (int k : list) {
        AddToTree(k, parent);
        GetList(found, last, k, parent);
        // `found` may mix branches: if 3 reaches 4 and then 5 reaches 6, this passes {4, 6} with
        // parent 5, but 4 keeps its earlier entry under 3. The recursion ends because each deeper
        // level needs a piece not yet in `lstMoves`.
        if (last != -1 && !found.empty()) RecursiveFunc(Group(found), last);
    }
}

// Merges both sides so that every member lists all the others. With 1:{2} and 3:{4}, joining 3 to
// 1 gives 1:{2,4,3}, 2:{1,4,3}, 4:{3,2,1} and 3:{4,2,1}.
void Level22Manager::CheckDonePart(int parentId, int targetId, RectTransform* parentRect,
                                   RectTransform* targetRect) {
    const int p = parentId, t = targetId;
    Log::Error("=======================================par:", p, " == tar:", t, "===============");
    treeBinaryDict.clear();
    lstMoves.clear();

    // The carrying piece's side: every member of its group joins the target's group.
    const Group targetGroup = GroupOf(t) ? *GroupOf(t) : Group{};
    const bool targetJoined = GroupOf(t) != nullptr;
    if (Group* own = GroupOf(p)) {
        if (Contains(*own, t)) return;  // already one group
        for (int k : Group(*own)) {
            MarkJoinPoints(k, t, targetRect);
            Group& kGroup = dictMerge[k];
            for (int m : targetGroup)
                if (m != p && !Contains(*GroupOf(p), m)) AppendOnce(kGroup, m);
            AppendOnce(kGroup, t);
        }
        // Extended only after the loop, whose test against this list must still see the group as
        // it was before the join; otherwise the target's members would be passed over.
        Group& group = *GroupOf(p);
        AppendMembers(group, targetGroup, p, p);
        AppendOnce(group, t);
    } else {
        Group& group = dictMerge[p];
        AppendMembers(group, targetGroup, p, t);
        group.push_back(t);
    }

    // The target's side: its former group is put back around it, and joins the carrying piece's group.
    const Group parentGroup = *GroupOf(p);
    if (targetJoined) {
        Group neighbours;
        for (const auto& handle : listHandleItems) {
            if (!handle || !handle->isDone) continue;
            const int on = handle->ParentId();
            int neighbour = -1;
            // Join points between the target and the carrying piece's group may have just been
            // marked done above. Requiring membership in `targetGroup` keeps those pieces from
            // being treated as the target's old neighbours.
            if (on == t && handle->targetId != p && Contains(targetGroup, handle->targetId))
                neighbour = handle->targetId;
            else if (on != p && handle->targetId == t && Contains(targetGroup, on))
                neighbour = on;
            if (neighbour == -1) continue;
            neighbours.push_back(neighbour);
            PlaceNextTo(neighbour, t, false);
        }
        for (int k : targetGroup) {
            if (!Contains(neighbours, k)) MarkJoinPoints(k, p, parentRect);
            Group& kGroup = dictMerge[k];
            for (int m : parentGroup)
                if (m != t && !Contains(targetGroup, m)) AppendOnce(kGroup, m);
            AppendOnce(kGroup, p);
        }
        if (!neighbours.empty()) RecursiveFunc(neighbours, t);
        // A parent's entry is added before its children's, so going through the entries in order
        // places each piece against a parent that has already been moved.
        for (const auto& [child, parent] : treeBinaryDict) PlaceNextTo(child, parent, true);
        Group& group = dictMerge[t];
        AppendMembers(group, parentGroup, t, t);
        AppendOnce(group, p);
    } else {
        Group& group = dictMerge[t];
        AppendMembers(group, parentGroup, p, t);
        group.push_back(p);
    }
    LogMergeTable();
}

void Level22Manager::LogMergeTable() const {
    for (const auto& [id, group] : dictMerge) {
        Log::Error("=======================================id:", id, " == count:", group.size(),
                   "===============");
        for (int member : group)
            Log::Error("=======================================id:", id, " == vl:", member);
    }
}

}  // namespace lb
