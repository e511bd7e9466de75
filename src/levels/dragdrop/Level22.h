// Level 22 of the main campaign: a jigsaw. A piece let go where it fits next to another snaps there and
// joins it; joined pieces move as one group, and one group holding every piece wins.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// A piece. It flies in from the middle of the level just before its first frame (when the level is first
/// shown, not each time it is activated), and stays wherever it is let go; its whole group follows its
/// drags.
class Level22ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level22ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level22ItemDragAndDrop>& f);
    Level22ItemDragAndDrop() : DragAndDropBase(AfterRelease::Stay, kShortWrongWait) {}

    /// Distinct among the level's pieces; never -1.
    int id = 0;

    void Start() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};

/// A join point on a piece (`parentHandle`): the piece `targetId` fits at its slot `piecesTrans`, whose
/// position is relative to the carrying piece. The first resting piece of that id in its trigger area, once
/// the pieces have flown in, snaps there and joins the carrying piece's group (one join per release).
class Level22Handle : public DropHandleBase {
    LB_OBJECT(Level22Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level22Handle>& f);
    Level22Handle() : DropHandleBase("----------------:WIN level", true) {}

    int targetId = -1;
    Ref<RectTransform> piecesTrans;
    /// The carrying piece's rectangle and the piece.
    Ref<RectTransform> parentRect;
    Ref<Level22ItemDragAndDrop> parentHandle;
    /// The rectangle of the piece joined here; empty until the handle is done.
    Ref<RectTransform> cachePieces;

    void OnTriggerStay2D(Collider2D* other) override;

    /// The id of the carrying piece; -1 without one.
    int ParentId() const;
};

/// A place marker inside a piece (`parentHandle`): where the piece `targetId` lies next to it, used to put
/// that piece back when the join point between the two sits on the other piece.
class Level22HidenPieces : public Component {
    LB_OBJECT(Level22HidenPieces, Component)
    static void Reflect(FieldsOf<Level22HidenPieces>& f);

    int targetId = -1;
    Ref<RectTransform> parentRect;
    Ref<Level22ItemDragAndDrop> parentHandle;
    /// Its own rectangle, found on its object at creation.
    Ref<RectTransform> ownRect;

    void Awake() override;
};

/// Keeps the groups: `dictMerge[x]` lists every other piece joined with x (none for a piece that never
/// joined). A join merges the two groups and puts the joined piece's former group back around it.
class Level22Manager : public LevelSingleton<Level22Manager> {
    LB_OBJECT(Level22Manager, LevelSingleton<Level22Manager>)
    static void Reflect(FieldsOf<Level22Manager>& f);

    std::vector<Ref<Level22Handle>> listHandleItems;
    std::vector<Ref<Level22ItemDragAndDrop>> listDragAndDropItems;
    std::vector<Ref<Level22HidenPieces>> level22Hidens;
    std::map<int, std::vector<int>> dictMerge;
    /// The pieces have flown in: joins are taken from now on.
    bool isMoveDone = false;
    /// 1 from a join until the next drag begins; no join while it is 1.
    int currentHandle = 0;

    /// Every other member of piece `id`'s group is (or is no longer) being dragged.
    void ChangeStateOfItems(int id, bool isDragging);
    /// Moves every other member of piece `id`'s group by `moved`, the piece's own move in its parent's
    /// units, then pulls the whole group back inside the play area where a member left it.
    void MoveItems(int id, Vec2 moved);
    /// Piece `id`'s group is drawn over the other pieces, and piece `id` over its group.
    void BringToFront(int id);
    /// Records the join of piece `targetId` to piece `parentId` and merges their groups; the joined piece's
    /// former group is put back around it.
    void CheckDonePart(int parentId, int targetId, RectTransform* parentRect, RectTransform* targetRect);
    /// Piece `id`'s group holds every other piece.
    bool IsWin(int id) const;

private:
    using Group = std::vector<int>;

    Group* GroupOf(int id);
    Level22ItemDragAndDrop* Piece(int id) const;
    RectTransform* RectOf(int id) const;
    Level22HidenPieces* GetHidePieace(int id, int targetId) const;
    /// The join points between pieces `k` and `x` that are not done become done; the one on k remembers
    /// `xRect` (x's rectangle), the one on x remembers k's.
    void MarkJoinPoints(int k, int x, RectTransform* xRect);
    /// Puts piece `id` next to piece `targetId`, by each handle between the two (done ones only, with
    /// `doneOnly`).
    void PlaceNextTo(int id, int targetId, bool doneOnly);
    /// The placement tree, outwards from `list` along done join points, `parent` being where they hang.
    void RecursiveFunc(const Group& list, int parent);
    void GetList(Group& found, int& last, int k, int parent);
    /// child -> parent, unless child has an entry already.
    void AddToTree(int child, int parent);
    void LogMergeTable() const;

    /// Child to parent, in the order the entries were added: the placement of the latest join.
    std::vector<std::pair<int, int>> treeBinaryDict;
    /// Pieces already reached while building the tree.
    Group lstMoves;
};

}  // namespace lb
