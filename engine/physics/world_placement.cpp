// Placing colliders and bodies in the Bullet world. Components ask to join or leave from their
// Enabled/Disabled hooks; joining is settled in Flush() (before each step and each query) so
// that the order in which a scene enables its components does not matter, while leaving is
// settled at once so that exits reach scripts while both colliders still exist.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"

namespace parkade::physics_detail {

namespace {

// Bullet pairs two objects only when each one's group is in the other's mask, so these three masks
// have to agree in both directions. Scenery and triggers do not list each other or themselves, so
// neither costs a pair until a body is involved. kQueryGroup is in every mask because the ray and
// sweep callbacks carry it as their own group.
constexpr int kBodyMask =
    PhysicsLayer::kStatic | PhysicsLayer::kBody | PhysicsLayer::kTrigger | kQueryGroup;
constexpr int kStaticMask = PhysicsLayer::kBody | kQueryGroup;
constexpr int kTriggerMask = PhysicsLayer::kBody | kQueryGroup;

// Bullet multiplies velocity by (1 - damping)^dt, so a damping of 1 - e^-drag gives a decay of
// e^(-drag*dt). Drag 2 becomes a damping of about 0.865, which leaves about 13.5% of the speed
// after one second. Negative drag is clamped to no damping.
float DragToDamping(float drag) {
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// The absolute value matters because q and -q are the same rotation. The tolerances accept an
// offset below 1e-6 units and a turn of up to about 0.16 degrees.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(t.getRotation().getW()) > 0.999999f;
}

void LogCollider(const Collider& c, const std::string& what) {
    c.runtime().log().Write(std::string(c.TypeName()) + " on \"" + c.object().name() + "\" " +
                            what);
}

template <class T>
void EraseOne(std::vector<T>& v, const T& x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// The object's scale stretches the centre offset here but is not part of the returned transform;
// the shape's size gets it separately through MakeShape. With a uniform scale of 2, a centre of
// (0, 1, 0) lies 2 units along the object's own up axis.
btTransform ColliderTransform(const Collider& c) {
    Pose p = WorldPose(c.object());
    Vec3 offset = p.rotation * Scale(c.center(), LossyScale(c.object()));
    return btTransform(ToBt(p.rotation), ToBt(p.position + offset));
}

// The index counts entries of `children`, which Rebuild adds to the compound in the same order.
// Without a compound the only child is the body's shape itself, so the index carries no
// information and is ignored. With one, an index out of range, such as -1, gives null.
Collider* BodyRec::ChildCollider(int index) const {
    if (children.empty()) return nullptr;
    if (!compound) return children.front().collider;
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return children[static_cast<size_t>(index)].collider;
}

// Nearest live body at or above the collider's object.
BodyRec* WorldImpl::FindBody(const WorldImpl& w, const Collider& c) {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* rb = dynamic_cast<RigidBody*>(o->component(i));
            // AddBody sets rec_ and world_ and RemoveBody clears them, so a body that has left is
            // passed over and the search goes on towards the root.
            if (rb && !rb->isDestroyed() && rb->world_ == &w.self && rb->rec_) return rb->rec_;
        }
    }
    return nullptr;
}

// The pending_ flag keeps each collider in the list at most once, which lets RemoveCollider take
// it out by erasing a single entry.
void WorldImpl::MarkPending(WorldImpl& w, Collider& c) {
    if (!c.pending_) {
        c.pending_ = true;
        w.pending.push_back(&c);
    }
    w.anyPending = true;
}

// Takes a collider out of the Bullet world without ending its overlaps.
void WorldImpl::Unplace(WorldImpl& w, Collider& c) {
    // The record owns the Bullet object and its shape, so it leaves the world and the body's
    // trigger list first. Erasing it from colliderRecs destroys it and must come last.
    if (ColliderRec* r = c.rec_) {
        w.world.removeCollisionObject(r->object.get());
        if (r->body) EraseOne(r->body->triggers, r);
        c.rec_ = nullptr;
        auto it = std::find_if(w.colliderRecs.begin(), w.colliderRecs.end(),
                               [r](const auto& p) { return p.get() == r; });
        if (it != w.colliderRecs.end()) w.colliderRecs.erase(it);
    }
    if (BodyRec* b = c.body_) {
        EraseOne(b->colliders, &c);
        // The body keeps the old child shape until the next Flush rebuilds it from the shortened
        // list.
        b->dirty = true;
        c.body_ = nullptr;
    }
}

void WorldImpl::Place(WorldImpl& w, Collider& c) {
    ShapeDesc desc;
    if (!c.Describe(desc)) {
        LogCollider(c, "has no shape and stays out of the physics world");
        return;
    }
    BodyRec* body = FindBody(w, c);
    if (desc.kind == ShapeDesc::Kind::Mesh && (c.isTrigger() || body)) {
        LogCollider(c, "is left out: mesh colliders can only be static scenery");
        return;
    }
    // A solid collider under a body gets no Bullet object of its own. It only joins the body's
    // list, and Rebuild makes its shape later in the same Flush.
    if (!c.isTrigger() && body) {
        body->colliders.push_back(&c);
        body->dirty = true;
        c.body_ = body;
        return;
    }
    const char* error = "";
    OwnedShape shape = MakeShape(desc, LossyScale(c.object()), error);
    if (!shape) {
        LogCollider(c, std::string("is left out: its mesh ") + error);
        return;
    }
    auto rec = std::make_unique<ColliderRec>();
    rec->owner = &c;
    // FindOverlaps compares this with the other body so that a trigger does not report the parts
    // of the body carrying it, and queries use it to pass over an ignored body's triggers.
    rec->body = c.isTrigger() ? body : nullptr;
    rec->shape = std::move(shape);
    rec->object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *rec->object;
    o.setCollisionShape(rec->shape.shape.get());
    // Broadphase pairs, manifolds and query hits are led back to the record by this pointer, with
    // the user index telling which record type it is. The record is on the heap, so its address
    // survives the move into colliderRecs.
    o.setUserPointer(rec.get());
    o.setUserIndex(static_cast<int>(RecKind::Collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(ColliderTransform(c));
    // Static objects are kept out of the per-step bounds update; moving one refreshes it.
    o.setActivationState(ISLAND_SLEEPING);
    rec->stamp = ChainStamp(c.object());
    if (c.isTrigger())
        w.world.addCollisionObject(&o, PhysicsLayer::kTrigger, kTriggerMask);
    else
        w.world.addCollisionObject(&o, PhysicsLayer::kStatic, kStaticMask);
    // Solid colliders with a body returned earlier, so only triggers reach this with one.
    // RemoveBody uses the list to place them again.
    if (body) body->triggers.push_back(rec.get());
    c.rec_ = rec.get();
    w.colliderRecs.push_back(std::move(rec));
}

// Builds the body's shape anew from its collider list. The body is out of the world meanwhile,
// because the broadphase entry and cached contacts belong to the old shape.
void WorldImpl::Rebuild(WorldImpl& w, BodyRec& b) {
    RigidBody& rb = *b.owner;
    if (b.inWorld) {
        w.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // The body must let go of its old shape before the compound and the children that own it are
    // destroyed.
    b.body->setCollisionShape(&w.emptyShape);
    b.compound.reset();
    b.children.clear();

    Pose pose = WorldPose(rb.object());
    Vec3 com = Scale(rb.centerOfMass(), LossyScale(rb.object()));
    // Bullet takes a body's origin as its centre of mass, so the body's frame is the object's pose
    // shifted by `com`, and children are placed relative to that. At unit scale, a centre of mass
    // of (0, -0.5, 0) puts a collider centred on the object at (0, 0.5, 0).
    btTransform frame = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(com));
    btTransform toBody = frame.inverse();
    for (Collider* c : b.colliders) {
        ShapeDesc desc;
        if (!c->Describe(desc)) continue;
        const char* error = "";
        OwnedShape shape = MakeShape(desc, LossyScale(c->object()), error);
        if (!shape) continue;
        BodyChild child;
        child.collider = c;
        child.local = toBody * ColliderTransform(*c);
        child.shape = std::move(shape);
        b.children.push_back(std::move(child));
    }
    btCollisionShape* shape = &w.emptyShape;
    // A single child without an offset serves as the body's shape directly, which saves the
    // compound's extra layer.
    if (b.children.size() == 1 && IsIdentity(b.children[0].local)) {
        shape = b.children[0].shape.shape.get();
    } else if (!b.children.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (BodyChild& ch : b.children) b.compound->addChildShape(ch.local, ch.shape.shape.get());
        shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    b.com = com;
    // This has to follow setCollisionShape, since the inertia is computed from the shape, and
    // precede addRigidBody, which reads the static, kinematic and gravity flags.
    w.ApplyBodySettings(b);
    b.body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // one, so a stale value would look like a sudden jump.
    b.body->setInterpolationWorldTransform(frame);
    b.stamp = ChainStamp(rb.object());
    w.world.addRigidBody(b.body.get(), PhysicsLayer::kBody, kBodyMask);
    if (!b.placedOnce && rb.startAsleep()) {
        // Where it stands is where the object is: nothing is written back until it wakes.
        rb.Sleep();
        b.awakeLastStep = false;
    }
    b.placedOnce = true;
    b.inWorld = true;
    b.dirty = false;
}

void WorldImpl::ApplyBodySettings(BodyRec& b) {
    btRigidBody& body = *b.body;
    const RigidBody& rb = *b.owner;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Bullet treats zero mass as immovable, so a dynamic body keeps at least a small one.
        float m = std::max(rb.mass(), 1e-3f);
        btVector3 inertia(m, m, m);  // a body with no shape yet still turns sensibly
        if (body.getCollisionShape() != &emptyShape)
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    // setMassProps marks a body of zero mass as static. Writing the flags prepared above
    // afterwards leaves a kinematic body kinematic only.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(DragToDamping(rb.drag()), DragToDamping(rb.angularDrag()));
    if (rb.useGravity() && !rb.isKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        // Without the flag, addRigidBody would hand the world's gravity back to a dynamic body
        // that has it switched off.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // setActivationState refuses to leave DISABLE_DEACTIVATION, hence the forced calls. A body
    // that may sleep and is not in that state keeps its present one, asleep or awake.
    if (rb.isKinematic() || !rb.sleepingAllowed())
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
}

// During a delivery the queue is left alone even when `deliver` is false, since clearing it would
// lose callbacks still waiting in Deliver's loop.
void WorldImpl::Finish(bool deliver) {
    if (deliver)
        Deliver();
    else if (!delivering)
        queue.clear();
}

void WorldImpl::AddBody(RigidBody& rb) {
    rb.object().MarkCarriesPhysics();
    auto rec = std::make_unique<BodyRec>();
    rec->owner = &rb;
    rec->serial = nextSerial++;
    btRigidBody::btRigidBodyConstructionInfo ci(std::max(rb.mass(), 1e-3f), nullptr, &emptyShape,
                                                btVector3(1, 1, 1));
    rec->body = std::make_unique<btRigidBody>(ci);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(static_cast<int>(RecKind::Body));
    rec->prev = rec->cur = WorldPose(rb.object());
    BodyRec* b = rec.get();
    rb.rec_ = b;
    rb.world_ = &self;
    bodies.push_back(std::move(rec));
    // Colliders already placed at or below the body now belong to it.
    for (Collider* c : rb.object().GetComponentsInChildren<Collider>()) {
        // Pending colliders look for their body when placed, and those with a nearer body of their
        // own keep it. FindBody can return `b` here only because rec_ and world_ were set above.
        if (c->world_ != &self || c->pending_ || FindBody(*this, *c) != b) continue;
        Unplace(*this, *c);
        MarkPending(*this, *c);
    }
    anyPending = true;
}

void WorldImpl::RemoveBody(RigidBody& rb, bool deliver) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    // Its colliders stop being a body's colliders: as such their overlaps end now. They are
    // placed again (as scenery, or on a body further up) if they stay switched on.
    for (Collider* c : std::vector<Collider*>(b->colliders)) {
        EndOverlaps(*c, true);
        c->body_ = nullptr;
        MarkPending(*this, *c);
    }
    b->colliders.clear();
    // The list is copied because Unplace erases each trigger from the original.
    for (ColliderRec* t : std::vector<ColliderRec*>(b->triggers)) {
        Collider& c = *t->owner;
        Unplace(*this, c);
        MarkPending(*this, c);
    }
    DropContacts(b->serial);
    for (auto& v : vehicles)
        if (v->boundTo == b) Unbind(*v);
    if (b->inWorld) world.removeRigidBody(b->body.get());
    rb.rec_ = nullptr;
    rb.world_ = nullptr;
    auto it =
        std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
    Finish(deliver);
}

void WorldImpl::AddCollider(Collider& c) {
    c.object().MarkCarriesPhysics();
    c.world_ = &self;
    c.serial_ = nextSerial++;
    colliders.push_back(&c);
    MarkPending(*this, c);
}

void WorldImpl::RemoveCollider(Collider& c, bool deliver) {
    EndOverlaps(c, false);
    // Only scenery has contacts under its own serial; a collider on a body is recorded there under
    // the body's serial.
    if (c.rec_ && !c.isTrigger()) DropContacts(c.serial_);
    Unplace(*this, c);
    if (c.pending_) {
        c.pending_ = false;
        EraseOne(pending, &c);
    }
    EraseOne(colliders, &c);
    c.world_ = nullptr;
    Finish(deliver);
}

// Overlaps are not ended here, so a pair that still overlaps at the next step gets neither an exit
// nor a second enter.
void WorldImpl::ColliderChanged(Collider& c) {
    Unplace(*this, c);
    MarkPending(*this, c);
}

void WorldImpl::Flush() {
    if (anyPending) {
        anyPending = false;
        // Placing never queues further colliders, so this list is stable while we walk it.
        for (Collider* c : pending) {
            if (!c->pending_) continue;
            c->pending_ = false;
            Place(*this, *c);
        }
        pending.clear();
    }
    // Bodies follow the colliders because Place marks them dirty, and vehicles are bound last,
    // once the bodies are rebuilt.
    for (auto& b : bodies)
        if (b->dirty) Rebuild(*this, *b);
    BindVehicles();
}

}  // namespace parkade::physics_detail
