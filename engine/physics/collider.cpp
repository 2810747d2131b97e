/*
 * Keeps the shape values of the collider components and tells the scene's physics world when they
 * change. Enabling a collider registers it there; disabling or destroying it takes it out. Setters
 * store the new value first and then report through ShapeChanged, which does nothing while world_
 * is null. Describe turns the stored values into a ShapeDesc, without the centre offset or the
 * object's scale.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/assets/asset_data.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_internal.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_provider.h"
#include "engine/physics/shape_colliders.h"

namespace parkade {

using namespace physics_detail;

Collider::~Collider() {
    if (world_) WorldImpl::Of(*world_).RemoveCollider(*this, false);
}

void Collider::Enabled() {
    if (!object().scene()) return;
    WorldImpl::Of(PhysicsWorld::Of(*object().scene())).AddCollider(*this);
}

void Collider::Disabled() {
    if (world_) WorldImpl::Of(*world_).RemoveCollider(*this);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    if (world_) {
        WorldImpl& w = WorldImpl::Of(*world_);
        // Overlaps end while the flag still holds its old value. Deliver comes last, so scripts
        // that receive the exits already see the new one.
        w.EndOverlaps(*this, false);
        isTrigger_ = on;
        w.ColliderChanged(*this);
        w.Deliver();
    } else {
        isTrigger_ = on;
    }
}

void Collider::SetCenter(Vec3 c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) WorldImpl::Of(*world_).ColliderChanged(*this);
}

RigidBody* Collider::attachedBody() const {
    if (body_) return body_->owner;
    // A trigger riding on a body has no body_ but reaches it through its own record; static
    // scenery has a record whose body is null.
    if (rec_ && rec_->body) return rec_->body->owner;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void BoxCollider::SetSize(Vec3 s) {
    size_ = s;
    ShapeChanged();
}

bool BoxCollider::Describe(ShapeDesc& desc) const {
    desc.kind = ShapeDesc::Kind::Box;
    desc.size = size_;
    return true;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectCollider(t);
    t.property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

bool SphereCollider::Describe(ShapeDesc& desc) const {
    desc.kind = ShapeDesc::Kind::Sphere;
    desc.radius = radius_;
    return true;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    ReflectCollider(t);
    t.property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void AxialCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void AxialCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void AxialCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 (x), 5 becomes 2 (z).
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

bool AxialCollider::DescribeAxial(ShapeDesc::Kind kind, ShapeDesc& desc) const {
    desc.kind = kind;
    desc.radius = radius_;
    desc.height = height_;
    desc.axis = direction_;
    return true;
}

// ---------------------------------------------------------------------------------------------

void MeshCollider::SetMesh(MeshName name) {
    // While data_ is set, a new name does not alter the shape; SetMeshData(nullptr) lets the name
    // count again.
    mesh_ = std::move(name);
    ShapeChanged();
}

void MeshCollider::SetMeshData(const MeshData* data) {
    data_ = data;
    ShapeChanged();
}

bool MeshCollider::Describe(ShapeDesc& desc) const {
    desc.kind = ShapeDesc::Kind::Mesh;
    desc.mesh = data_;
    // The name is looked up on each call, so a mesh missing earlier can be found by a later
    // Describe. Without a provider the result is false.
    if (!desc.mesh && !mesh_.empty()) {
        const MeshProvider* provider = runtime().services().Find<MeshProvider>();
        if (provider) desc.mesh = provider->Find(mesh_.name);
    }
    return desc.mesh != nullptr;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    ReflectCollider(t);
    t.property("mesh", &MeshCollider::mesh, &MeshCollider::SetMesh);
}

}  // namespace parkade
