// Trigger and collision reports: pairs compared step to step, queued, then delivered in a stable order.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldInternal.h"

namespace lb {

using namespace physics_internal;

namespace {
/// Components that never act on reports: the transform, bodies and colliders.
bool IsSilent(const Component* c) {
    // Types are matched by exact TypeInfo address. A component of any other type counts as a
    // listener, whether or not it handles reports.
    static const TypeInfo* const silent[] = {
        &TypeInfo::Of<Rigidbody2D>(),       &TypeInfo::Of<BoxCollider2D>(),
        &TypeInfo::Of<CircleCollider2D>(),  &TypeInfo::Of<CapsuleCollider2D>(),
        &TypeInfo::Of<PolygonCollider2D>(), &TypeInfo::Of<EdgeCollider2D>()};
    if (c == c->gameObject()->transform()) return true;
    const TypeInfo* t = c->Type();
    return std::find(std::begin(silent), std::end(silent), t) != std::end(silent);
}
}  // namespace

// The answer is cached in the collider and stamped with the current epoch, so its components are
// scanned at most once per epoch. The objects examined are the ones deliverSide sends to: the
// collider's own and its body's.
bool PhysicsWorld::HasListeners(Collider2D* c) {
    if (c->listenersEpoch_ == listenerEpoch_) return c->hasListeners_;
    c->listenersEpoch_ = listenerEpoch_;
    c->hasListeners_ = false;
    GameObject* own = c->gameObject();
    GameObject* bodyObject = c->body_ ? c->body_->gameObject() : nullptr;
    for (GameObject* g : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!g) continue;
        for (const auto& comp : g->components())
            if (!IsSilent(comp.get())) return c->hasListeners_ = true;
    }
    return false;
}

void PhysicsWorld::CollectReports() {
    ++stepCount_;
    // This must come before the first HasListeners call of the step. A changed component can alter
    // an answer directly, and a change in the physics make-up can give a collider another body,
    // and so another object to examine.
    if (ComponentChangeCount() != listenersSeenComponents_ || madeUpChanges_ != listenersSeenMadeUp_) {
        listenersSeenComponents_ = ComponentChangeCount();
        listenersSeenMadeUp_ = madeUpChanges_;
        ++listenerEpoch_;
    }
    std::vector<Contact>& found = contacts_;
    found.clear();

    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so contacts whose shapes do
        // not touch are passed over.
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        Collider2D* a = ColliderOf(ct->GetFixtureA());
        Collider2D* b = ColliderOf(ct->GetFixtureB());
        // Box2D's choice of A and B means nothing to receivers. Ordering by serial gives a pair
        // the same key on every step.
        const bool flip = a->serial_ > b->serial_;
        Contact& info = found.emplace_back();
        info.key = {std::min(a->serial_, b->serial_), std::max(a->serial_, b->serial_), false};
        info.lo = flip ? b : a;
        info.hi = flip ? a : b;
        info.bodyLo = (flip ? ct->GetFixtureB() : ct->GetFixtureA())->GetBody();
        info.bodyHi = (flip ? ct->GetFixtureA() : ct->GetFixtureB())->GetBody();
        // Points are worked out only if somebody will receive them, but the contact is recorded
        // either way. A listener added while the pair is touching therefore gets Stay, not Enter.
        if (HasListeners(a) || HasListeners(b)) {
            b2WorldManifold wm;
            ct->GetWorldManifold(&wm);
            // Box2D's normal points from A to B; after the flip it points from lo to hi.
            const b2Vec2 n = flip ? -wm.normal : wm.normal;
            for (int i = 0; i < ct->GetManifold()->pointCount && info.count < kMaxReportedPoints; ++i)
                info.points[info.count++] = {wm.points[i], n, wm.separations[i]};
        }
    }

    Gather gather;
    // Trigger pairs come from overlap tests at the poses the step ended with. Several touching
    // fixtures of one pair give several entries here, which are merged further down.
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger_) continue;
        for (b2Fixture* f : t->fixtures_) {
            b2Body* bt = f->GetBody();
            gather.found.clear();
            world_->QueryAABB(&gather, f->GetAABB(0));
            for (b2Fixture* g : gather.found) {
                Collider2D* o = ColliderOf(g);
                b2Body* bo = g->GetBody();
                if (o == t || bo == bt) continue;
                if (bt->GetType() == b2_staticBody && bo->GetType() == b2_staticBody) continue;
                if (o->canvas_ != t->canvas_ || !LayersCollide(t->layer_, o->layer_)) continue;
                if (o->isTrigger_ && o->serial_ < t->serial_) continue;  // that trigger's own pass finds it
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bt->GetTransform(),
                                   bo->GetTransform()))
                    continue;
                Contact& info = found.emplace_back();
                info.key = {std::min(t->serial_, o->serial_), std::max(t->serial_, o->serial_), true};
                info.lo = t->serial_ < o->serial_ ? t : o;
                info.hi = t->serial_ < o->serial_ ? o : t;
            }
        }
    }

    // By pair key (the contacts are sorted by index, which is cheaper than moving them), one entry per pair
    // of colliders, whatever the number of touching shapes.
    // Box2D keeps its contacts in a steady order, so the last step's sorting usually still holds.
    bool same = foundKeys_.size() == found.size();
    // foundKeys_ holds the keys in the order found, not sorted. If that sequence is unchanged,
    // order_ is still the right permutation.
    for (std::size_t i = 0; same && i < found.size(); ++i) same = foundKeys_[i] == found[i].key;
    if (!same) {
        foundKeys_.resize(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) foundKeys_[i] = found[i].key;
        order_.resize(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) order_[i] = std::uint32_t(i);
        // Keys (2,5), (1,3), (2,5) give the order 1, 0, 2, which puts the two entries for (2,5)
        // side by side for merging. Stability keeps their points in the order found.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::uint32_t x, std::uint32_t y) { return found[x].key < found[y].key; });
    }
    // These pointers lead into contacts_, so nothing may be added to it from here on.
    std::vector<Contact*> current;
    current.reserve(found.size());
    for (std::uint32_t i : order_) {
        Contact& c = found[i];
        if (!current.empty() && current.back()->key == c.key) {
            Contact& into = *current.back();
            for (int p = 0; p < c.count && into.count < kMaxReportedPoints; ++p)
                into.points[into.count++] = c.points[p];
            continue;
        }
        current.push_back(&c);
    }

    auto& begun = listener_->begun;
    std::stable_sort(begun.begin(), begun.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    // Looks up the first entry recorded for a pair, or null. The binary search relies on the sort
    // just above.
    auto began = [&](const PairKey& key) {
        auto it = std::lower_bound(begun.begin(), begun.end(), key,
                                   [](const auto& b, const PairKey& k) { return b.key < k; });
        return it != begun.end() && it->key == key ? &*it : nullptr;
    };
    auto wanted = [&](Collider2D* lo, Collider2D* hi) { return HasListeners(lo) || HasListeners(hi); };

    std::vector<Report> exits, enters, stays, lateExits;
    std::vector<Pair> next;
    next.reserve(current.size());
    std::size_t old = 0;
    // Both pairs_ and current are sorted by key, so one walk compares the two steps. With old
    // pairs A, C and current pairs B, C, A exits, B enters and C only stays.
    for (const Contact* touching : current) {
        const Contact& info = *touching;
        while (old < pairs_.size() && pairs_[old].key < info.key) {
            Pair& gone = pairs_[old++];
            // A handle whose collider is gone yields null, and that pair ends without an Exit.
            Collider2D* lo = gone.lo.Get();
            Collider2D* hi = gone.hi.Get();
            if (lo && hi && wanted(lo, hi)) exits.push_back({ReportPhase::Exit, gone.key, gone.lo, gone.hi});
        }
        const bool known = old < pairs_.size() && pairs_[old].key == info.key;
        if (known)
            next.push_back(std::move(pairs_[old++]));  // its handles move over rather than being made again
        else
            next.push_back({info.key, info.lo, info.hi});
        // The pair is already in next at this point, so it is tracked even when nobody listens.
        if (!wanted(info.lo, info.hi)) continue;
        Report r{ReportPhase::Enter, info.key, next.back().lo, next.back().hi};
        if (!info.key.trigger) {
            // A new pair reports the velocity recorded when the contact began, since by now the
            // solver has changed the velocities. Known pairs use the current velocities, hi minus
            // lo.
            const auto* b = known ? nullptr : began(info.key);
            r.relativeVelocity = b ? b->relativeVelocity
                                   : (info.bodyHi->GetLinearVelocity() - info.bodyLo->GetLinearVelocity());
            r.count = info.count;
            for (int p = 0; p < info.count; ++p)
                r.points[p] = {{info.points[p].point.x, info.points[p].point.y},
                               {info.points[p].normal.x, info.points[p].normal.y},
                               info.points[p].separation};
        }
        // A new pair gets both an Enter and a Stay in its first step.
        if (!known) enters.push_back(r);
        r.phase = ReportPhase::Stay;
        stays.push_back(std::move(r));
    }
    for (; old < pairs_.size(); ++old) {
        Pair& gone = pairs_[old];
        Collider2D* lo = gone.lo.Get();
        Collider2D* hi = gone.hi.Get();
        if (lo && hi && wanted(lo, hi)) exits.push_back({ReportPhase::Exit, gone.key, gone.lo, gone.hi});
    }
    // Contacts that began and ended inside the step (a bounce within a sub-step) still report both.
    const PairKey* previous = nullptr;
    // Equal keys are adjacent after the sort, so a pair that bounced several times in the step is
    // handled once, using its first contact.
    for (const auto& b : begun) {
        if (previous && *previous == b.key) continue;
        previous = &b.key;
        auto inList = [&](const auto& list) {
            auto it = std::lower_bound(list.begin(), list.end(), b.key,
                                       [](const auto& e, const PairKey& k) { return e.key < k; });
            return it != list.end() && it->key == b.key;
        };
        // Pairs still touching, or already touching before the step, were dealt with by the walk
        // above.
        if (inList(next) || inList(pairs_) || !wanted(b.lo, b.hi)) continue;
        Report r{ReportPhase::Enter, b.key, b.lo, b.hi, b.relativeVelocity};
        enters.push_back(r);
        r.phase = ReportPhase::LateExit;
        lateExits.push_back(std::move(r));
    }
    begun.clear();
    // The short-lived contacts were appended after the walk, so the list has to be put back in key
    // order.
    std::stable_sort(enters.begin(), enters.end(),
                     [](const Report& x, const Report& y) { return x.key < y.key; });
    // This comes after the last lookup in the old pairs. The new list is sorted by key, as the
    // next step's walk and the search in Deliver require.
    pairs_.swap(next);

    stays_ = stays;  // what a step in which nothing moves reports again
    reports_.clear();
    // Late exits go last so that a short bounce delivers its Enter before its Exit.
    for (auto* group : {&exits, &enters, &stays, &lateExits})
        for (Report& r : *group) reports_.push_back(std::move(r));
}

// Works on a local copy of the queue while delivering_ makes Step refuse to run. Receivers may
// destroy or switch off anything, so the handles are resolved again for each report and again
// between its two sides.
void PhysicsWorld::Deliver() {
    delivering_ = true;
    std::vector<Report> reports = std::move(reports_);
    reports_.clear();

    // A collider without fixtures takes no part in the simulation, even if its component is live.
    auto liveCollider = [](const Collider2D* c) { return Live(c) && !c->fixtures_.empty(); };
    auto deliverSide = [&](const Report& r, Collider2D* self, Collider2D* other, bool selfIsLo) {
        GameObject* own = self->gameObject();
        GameObject* bodyObject = self->body_ ? self->body_->gameObject() : nullptr;
        const Ref<GameObject> objects[2] = {own, bodyObject == own ? nullptr : bodyObject};
        const Ref<Collider2D> otherRef = other;
        // Filled in when the first receiver is found, then shared by all receivers on this side.
        Collision2D col;
        bool built = false;
        for (const Ref<GameObject>& ref : objects) {
            // By index, re-checked on every turn: a receiver may add or remove components.
            for (std::size_t i = 0; ref && otherRef && i < ref->components().size(); ++i) {
                Component* c = ref->components()[i].get();
                if (IsSilent(c) || !Live(c)) continue;
                const bool trigger = r.key.trigger;
                if (!trigger && !built) {
                    built = true;
                    const float k = MetresPerUnit(self->canvas_);
                    // Stored velocities are hi minus lo and stored normals run from lo to hi. Each
                    // side should see the other's velocity relative to itself and a normal
                    // pointing towards itself. A stored velocity of (0, -3) reaches lo unchanged
                    // and hi as (0, 3), while a normal of (0, 1) reaches lo as (0, -1) and hi as
                    // (0, 1).
                    const float sign = selfIsLo ? 1.0f : -1.0f;
                    col.collider = self;
                    col.otherCollider = other;
                    col.rigidbody = self->body_;
                    col.otherRigidbody = other->body_;
                    col.gameObject = other->gameObject();
                    col.relativeVelocity = {sign * r.relativeVelocity.x / k, sign * r.relativeVelocity.y / k};
                    for (int p = 0; p < r.count; ++p)
                        col.contacts.push_back(
                            {r.points[p].point / k, r.points[p].normal * -sign, r.points[p].separation / k});
                }
                switch (r.phase) {
                    case ReportPhase::Enter:
                        trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(col);
                        break;
                    case ReportPhase::Stay:
                        trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(col);
                        break;
                    case ReportPhase::Exit:
                    case ReportPhase::LateExit:
                        trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(col);
                        break;
                }
            }
        }
    };

    for (const Report& r : reports) {
        Collider2D* lo = r.lo.Get();
        Collider2D* hi = r.hi.Get();
        if (!lo || !hi) continue;
        const bool leaving = r.phase == ReportPhase::Exit || r.phase == ReportPhase::LateExit;
        if (lo->IsDestroyed() || hi->IsDestroyed()) continue;
        if (!leaving && !(liveCollider(lo) && liveCollider(hi))) {
            // Switched off by an earlier report: the pair is forgotten rather than left to exit later.
            if (r.phase == ReportPhase::Enter) {
                // Its Enter was never delivered, so no Exit may follow. When only a Stay is
                // dropped the pair remains, because its Enter has gone out and an Exit is still
                // due.
                auto it = std::lower_bound(pairs_.begin(), pairs_.end(), r.key,
                                           [](const Pair& p, const PairKey& k) { return p.key < k; });
                if (it != pairs_.end() && it->key == r.key) pairs_.erase(it);
            }
            continue;
        }
        deliverSide(r, lo, hi, true);
        lo = r.lo.Get();
        hi = r.hi.Get();
        if (lo && hi && !lo->IsDestroyed() && !hi->IsDestroyed()) deliverSide(r, hi, lo, false);
    }
    delivering_ = false;
}

}  // namespace lb
