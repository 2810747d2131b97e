// Trigger overlaps and solid contacts: found after each step, compared with the last step's,
// and turned into callbacks on the scripts of the objects involved.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade::physics_detail {

namespace {

// A manifold point this close counts as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

// Trigger overlap is Bullet's: two shapes meet where their cores (each shape less its margin)
// come closer than their two margins, which rounds a box's edges and corners by its margin.

// Separating axes of two boxes of these half extents (their faces and the cross products of
// their edges).
bool BoxesOverlap(const btVector3& ea, const btTransform& ta, const btVector3& eb,
                  const btTransform& tb) {
    const btMatrix3x3& ra = ta.getBasis();
    // B's axes and the centres' offset in A's frame.
    const btMatrix3x3 r = ra.transposeTimes(tb.getBasis());
    const btVector3 d = (tb.getOrigin() - ta.getOrigin()) * ra;
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])
            return false;
        const btScalar along = d[0] * r[0][i] + d[1] * r[1][i] + d[2] * r[2][i];
        if (btFabs(along) > eb[i] + ea[0] * absR[0][i] + ea[1] * absR[1][i] + ea[2] * absR[2][i])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar dist = btFabs(d[i2] * r[i1][j] - d[i1] * r[i2][j]);
            const btScalar reach = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j] +
                                   eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (dist > reach) return false;
        }
    }
    return true;
}

bool SphereMeetsBox(const btSphereShape& s, const btTransform& ts, const btBoxShape& b,
                    const btTransform& tb) {
    const btVector3 e = b.getHalfExtentsWithoutMargin();
    const btVector3 c = tb.invXform(ts.getOrigin());
    const btVector3 nearest(btClamped(c.x(), -e.x(), e.x()), btClamped(c.y(), -e.y(), e.y()),
                            btClamped(c.z(), -e.z(), e.z()));
    const btScalar reach = s.getMargin() + b.getMargin();
    return (c - nearest).length2() <= reach * reach;
}

bool ConvexOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
    if (!a.isConvex() || !b.isConvex()) return false;
    btVector3 amin, amax, bmin, bmax;
    a.getAabb(ta, amin, amax);
    b.getAabb(tb, bmin, bmax);
    if (!TestAabbAgainstAabb2(amin, amax, bmin, bmax)) return false;
    const auto& ca = static_cast<const btConvexShape&>(a);
    const auto& cb = static_cast<const btConvexShape&>(b);
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    // Boxes and spheres (every trigger and car part in the game) skip EPA, which a car inside a
    // trigger would otherwise run each step: apart as sharp boxes, or meeting by their cores, is
    // known at once; between the two, GJK measures the cores' distance.
    if (b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(b);
        if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            return SphereMeetsBox(static_cast<const btSphereShape&>(a), ta, box, tb);
        if (a.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto& boxA = static_cast<const btBoxShape&>(a);
            if (!BoxesOverlap(boxA.getHalfExtentsWithMargin(), ta, box.getHalfExtentsWithMargin(),
                              tb))
                return false;
            if (BoxesOverlap(boxA.getHalfExtentsWithoutMargin(), ta,
                             box.getHalfExtentsWithoutMargin(), tb))
                return true;
            if (btGjkEpaSolver2::Distance(&ca, ta, &cb, tb, guess, r))
                return r.distance <= a.getMargin() + b.getMargin();
            return r.status == btGjkEpaSolver2::sResults::Penetrating;
        }
    }
    if (btGjkEpaSolver2::Penetration(&ca, ta, &cb, tb, guess, r)) return true;
    // EPA only fails once GJK has found the shapes inside each other.
    return r.status == btGjkEpaSolver2::sResults::EPA_Failed;
}

BodyRec* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == static_cast<int>(RecKind::Body)
               ? static_cast<BodyRec*>(o->getUserPointer())
               : nullptr;
}

ColliderRec* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == static_cast<int>(RecKind::Collider)
               ? static_cast<ColliderRec*>(o->getUserPointer())
               : nullptr;
}

SceneObject* BodyObjectOf(const Collider& c) {
    RigidBody* rb = c.attachedBody();
    return rb ? &rb->object() : nullptr;
}

}  // namespace

void WorldImpl::FindOverlaps() {
    std::vector<Overlap>& now = scratchOverlaps;
    now.clear();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        ColliderRec* trigger = AsCollider(o0);
        BodyRec* body = AsBody(o1);
        if (!trigger || !trigger->owner->isTrigger() || !body) {
            trigger = AsCollider(o1);
            body = AsBody(o0);
        }
        if (!trigger || !trigger->owner->isTrigger() || !body || trigger->body == body) continue;
        const btTransform& tt = trigger->object->getWorldTransform();
        const btCollisionShape& ts = *trigger->shape.shape;
        const btTransform& bt = body->body->getWorldTransform();
        for (const BodyChild& ch : body->children) {
            if (!ConvexOverlap(ts, tt, *ch.shape.shape, bt * ch.local)) continue;
            now.push_back(Overlap{trigger->owner->serial_, ch.collider->serial_, trigger->owner,
                                  ch.collider});
        }
    }
    std::sort(now.begin(), now.end());

    // The new list becomes the current one before any script runs, so that its changes see the
    // current state; the old one is walked against it and kept as the next step's scratch (the
    // two buffers trade places, nothing is allocated).
    std::swap(overlaps, scratchOverlaps);
    const std::vector<Overlap>& old = scratchOverlaps;
    const std::vector<Overlap>& fresh = overlaps;
    // Walk both sorted lists: only in the old one = exit, only in the new one = enter.
    size_t i = 0, j = 0;
    while (i < old.size() || j < fresh.size()) {
        if (j == fresh.size() || (i < old.size() && old[i] < fresh[j])) {
            QueueTrigger(Delivery::Kind::TriggerExit, *old[i].trigger, *old[i].other);
            ++i;
        } else if (i == old.size() || fresh[j] < old[i]) {
            QueueTrigger(Delivery::Kind::TriggerEnter, *fresh[j].trigger, *fresh[j].other);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
}

ContactSide WorldImpl::SideOf(const btCollisionObject& o, int childIndex) const {
    ContactSide s;
    if (BodyRec* b = AsBody(&o)) {
        s.serial = b->serial;
        s.body = b;
        s.collider = b->ChildCollider(childIndex);
    } else if (ColliderRec* c = AsCollider(&o)) {
        s.serial = c->owner->serial_;
        s.collider = c->owner;
    }
    return s;
}

void WorldImpl::FindContacts() {
    std::vector<ContactPair>& now = scratchContacts;
    now.clear();
    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        int deepest = -1;
        for (int p = 0; p < man->getNumContacts(); ++p)
            if (man->getContactPoint(p).getDistance() <= kTouchDistance &&
                (deepest < 0 || man->getContactPoint(p).getDistance() <
                                    man->getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0) continue;
        const btManifoldPoint& pt = man->getContactPoint(deepest);
        ContactSide a = SideOf(*man->getBody0(), pt.m_index0);
        ContactSide b = SideOf(*man->getBody1(), pt.m_index1);
        if (!a.serial || !b.serial) continue;
        // Only a moving body makes a collision; a kinematic body resting on scenery does not.
        bool aMoves = a.body && !a.body->owner->isKinematic();
        bool bMoves = b.body && !b.body->owner->isKinematic();
        if (!aMoves && !bMoves) continue;
        ContactPair c;
        Vec3 point = FromBt(pt.getPositionWorldOnB());
        Vec3 normal = FromBt(pt.m_normalWorldOnB);
        if (a.serial > b.serial) {
            std::swap(a, b);
            normal = -normal;
        }
        c.key = (static_cast<uint64_t>(a.serial) << 32) | b.serial;
        c.a = a;
        c.b = b;
        c.point = point;
        c.normal = normal;
        btVector3 va = a.body ? a.body->preStepVelocity : btVector3(0, 0, 0);
        btVector3 vb = b.body ? b.body->preStepVelocity : btVector3(0, 0, 0);
        c.relativeSpeed = (va - vb).length();
        now.push_back(c);
    }
    std::sort(now.begin(), now.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    // Two manifolds of one pair (rare) count once.
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
        now.end());

    size_t i = 0;
    for (const ContactPair& c : now) {
        while (i < contacts.size() && contacts[i].key < c.key) ++i;
        if (i < contacts.size() && contacts[i].key == c.key) continue;
        // New contact: each side hears of the other side's object.
        auto sideObject = [](const ContactSide& s) -> SceneObject* {
            if (s.body) return &s.body->owner->object();
            return s.collider ? &s.collider->object() : nullptr;
        };
        SceneObject* objA = sideObject(c.a);
        SceneObject* objB = sideObject(c.b);
        if (!objA || !objB) continue;
        auto queueFor = [&](const ContactSide& s, SceneObject* self, SceneObject* other,
                            Vec3 normal) {
            Collision hit{Ref<SceneObject>(other), c.point, normal, c.relativeSpeed};
            queue.push_back(Delivery{Delivery::Kind::Collision, Ref<SceneObject>(self), {}, hit});
            if (s.collider && &s.collider->object() != self)
                queue.push_back(Delivery{
                    Delivery::Kind::Collision, Ref<SceneObject>(s.collider->object()), {}, hit});
        };
        queueFor(c.a, objA, objB, c.normal);
        queueFor(c.b, objB, objA, -c.normal);
    }
    std::swap(contacts, now);
}

void WorldImpl::EndOverlaps(const Collider& c, bool onlyAsOther) {
    std::vector<Overlap> ended;
    std::erase_if(overlaps, [&](const Overlap& o) {
        bool hit = o.other == &c || (!onlyAsOther && o.trigger == &c);
        if (hit) ended.push_back(o);
        return hit;
    });
    for (const Overlap& o : ended) QueueTrigger(Delivery::Kind::TriggerExit, *o.trigger, *o.other);
}

void WorldImpl::DropContacts(uint32_t serial) {
    std::erase_if(contacts, [serial](const ContactPair& c) {
        return c.a.serial == serial || c.b.serial == serial;
    });
}

void WorldImpl::QueueTrigger(Delivery::Kind kind, Collider& trigger, Collider& other) {
    // The trigger's object hears of the other collider; the other collider's object and its
    // body's object hear of the trigger.
    SceneObject& t = trigger.object();
    SceneObject& o = other.object();
    queue.push_back(Delivery{kind, Ref<SceneObject>(t), Ref<Collider>(other), {}});
    if (&o != &t) queue.push_back(Delivery{kind, Ref<SceneObject>(o), Ref<Collider>(trigger), {}});
    SceneObject* b = BodyObjectOf(other);
    if (b && b != &o && b != &t)
        queue.push_back(Delivery{kind, Ref<SceneObject>(*b), Ref<Collider>(trigger), {}});
}

void WorldImpl::Deliver() {
    // Scripts may switch things off from inside a callback; the exits that causes are queued
    // behind the current callbacks and delivered in this same pass.
    if (delivering) return;
    delivering = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        Delivery d = queue[i];
        SceneObject* target = d.target.get();
        if (!target || !target->activeInHierarchy()) continue;
        Collider* other = d.other.get();
        if (d.kind != Delivery::Kind::Collision && !other) continue;
        for (size_t k = 0; k < target->componentCount(); ++k) {
            Component* comp = target->component(k);
            if (!comp || !comp->isActiveAndEnabled()) continue;
            switch (d.kind) {
                case Delivery::Kind::TriggerEnter:
                    comp->TriggerEnter(*other);
                    break;
                case Delivery::Kind::TriggerExit:
                    comp->TriggerExit(*other);
                    break;
                case Delivery::Kind::Collision:
                    comp->CollisionEnter(d.contact);
                    break;
            }
            if (!target->activeInHierarchy()) break;
        }
    }
    queue.clear();
    delivering = false;
}

}  // namespace parkade::physics_detail
