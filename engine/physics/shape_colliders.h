/*
 * Declares the box, sphere, capsule and cylinder colliders, which hold unscaled sizes and report
 * them through Describe as a ShapeDesc. MakeShape turns such a description into a Bullet shape and
 * applies the object's scale there. Capsule and cylinder differ only in the kind they pass on, so
 * their fields, accessors and reflection sit in AxialCollider.
 */
#pragma once
// The primitive collider shapes. Sizes are in the object's frame and scale with the object.
#include "engine/physics/collider.h"

namespace parkade {

class BoxCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s);
    bool Describe(ShapeDesc& desc) const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    // Full edge lengths; MakeShape halves them, so the default gives half extents of 0.5.
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    float radius() const { return radius_; }
    void SetRadius(float r);
    bool Describe(ShapeDesc& desc) const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};

// Capsule and cylinder stand along `direction` (0 x, 1 y, 2 z) of their object; `height` is
// their full length (a capsule's tip to tip).
class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    bool DescribeAxial(ShapeDesc::Kind kind, ShapeDesc& desc) const;
    // T is the concrete collider, so each subclass gets a builder of its own type while the
    // accessors stay those of AxialCollider.
    template <class T>
    static void ReflectAxial(TypeBuilder<T>& t) {
        ReflectCollider(t);
        t.template property<float>("radius", &AxialCollider::radius, &AxialCollider::SetRadius);
        t.template property<float>("height", &AxialCollider::height, &AxialCollider::SetHeight);
        t.template property<int>("direction", &AxialCollider::direction,
                                 &AxialCollider::SetDirection);
    }

private:
    // With these defaults a capsule has a straight middle part of 2 - 2 * 0.5 = 1 between its
    // round caps.
    float radius_ = 0.5f, height_ = 2.0f;
    int direction_ = 1;
};

class CapsuleCollider final : public AxialCollider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    bool Describe(ShapeDesc& desc) const override {
        return DescribeAxial(ShapeDesc::Kind::Capsule, desc);
    }
    static void Reflect(TypeBuilder<CapsuleCollider>& t) { ReflectAxial(t); }
};

class CylinderCollider final : public AxialCollider {
public:
    static constexpr std::string_view kTypeName = "CylinderCollider";
    bool Describe(ShapeDesc& desc) const override {
        return DescribeAxial(ShapeDesc::Kind::Cylinder, desc);
    }
    static void Reflect(TypeBuilder<CylinderCollider>& t) { ReflectAxial(t); }
};

}  // namespace parkade
