#pragma once
// The vehicle catalogue's file: every record of the vehicles below `VehiclesParent` (child i is
// vehicle i) written to "vehiclesInfo.dat" in the data folder and read back on the first frame,
// so purchases and upgrades survive restarts.
//
// Nothing bought is lost: a save replaces the file atomically or not at all (a failed save is
// logged and the records stay in memory); a file that cannot be read as records is moved aside
// with a time stamp and the scene's records are used and saved; a file with fewer records than
// vehicles leaves the rest with their scene records, one with more is read only as far as there
// are vehicles.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/state/vehicle_info.h"

namespace parkade {

class SaveLoadVehiclesData : public Component {
public:
    static constexpr std::string_view kTypeName = "SaveLoadVehiclesData";

    Ref<SceneObject> VehiclesParent;
    // The records last collected for a save or read by a load.
    std::vector<VehicleInfo> vehiclesInfo;

    void FirstFrame() override { Load(); }

    void Save();
    void Load();
    void GetValuesFromScripts();
    void SetValuesToScripts();

    static void Reflect(TypeBuilder<SaveLoadVehiclesData>& t);

private:
    // The file's path, or empty (logged) when the runtime has no data folder.
    std::filesystem::path FilePath() const;
    bool HasVehicles() const;
    void Log(std::string_view line) const;
};

}  // namespace parkade
