#pragma once
// The vehicle camera: a smoothed chase view behind the car in its player-car slot, kept out of
// walls by a sphere swept from the car to where the camera wants to be. It moves its own
// object; the renderer's camera sits on the same object. Disabled, it stays where it is;
// given another car, it jumps behind that one at once. It follows the car's drawn pose (the
// physics world's blend between steps), so car and view move together between steps.
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {

class CarController;

class CarCamera final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarCamera";

    Ref<CarController> playerCar;
    float distance = 6.5f;      // behind the car, m
    float height = 2.4f;        // above the car's origin, m
    float lookAtHeight = 1.0f;  // the point looked at, above the car's origin
    float positionSmoothTime = 0.12f;
    float rotationDamping = 4.0f;  // how fast the view swings round behind the car, per s
    float wallRadius = 0.3f;       // the camera's size when kept out of walls
    float wallMargin = 0.1f;

    void SetPlayerCar(CarController* car) { playerCar = Ref<CarController>(car); }
    void FirstFrame() override;
    void AfterFrame() override;
    static void Reflect(TypeBuilder<CarCamera>& t);

private:
    HandleId followed_{};
    Vec3 smoothed_, velocity_;
    float yaw_ = 0;  // degrees about +y; 0 looks along +z
    bool viewDrawn_ = true;  // false in a headless run: no sweep keeps a view nobody sees clear
};

}  // namespace parkade
