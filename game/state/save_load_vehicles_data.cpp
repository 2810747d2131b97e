/*
 * Moves vehicle records between the VehicleData components below VehiclesParent, the vehiclesInfo
 * array and the file. Saving collects from the components, then encodes and writes; loading
 * decodes, lays the stored records over the collected ones and pushes the result back to the
 * components. Load ends in Save when the file is missing or was moved aside, so the new file
 * starts from the scene's records. A record is tied to its vehicle by child index alone, so
 * reordering the children hands saved records to other vehicles.
 */
#include "game/state/save_load_vehicles_data.h"

#include <chrono>
#include <string>
#include <system_error>

#include "engine/core/runtime.h"
#include "engine/data/atomic_file.h"
#include "engine/data/corrupt_file.h"
#include "engine/data/data_folder_service.h"
#include "game/state/vehicle_data.h"
#include "game/state/vehicle_records_file.h"

namespace parkade {

void SaveLoadVehiclesData::Save() {
    if (!HasVehicles()) return;
    // Replaces vehiclesInfo on every save, so a change made only in that array is lost; change the
    // VehicleData components instead.
    GetValuesFromScripts();
    const std::filesystem::path file = FilePath();
    if (file.empty()) return;
    std::string error;
    if (!WriteFileAtomically(file, EncodeVehicleRecords(vehiclesInfo), &error)) {
        Log("Vehicle records not saved, kept until the next save: " + error);
        return;
    }
    Log("Data Saved");
}

void SaveLoadVehiclesData::Load() {
    if (!HasVehicles()) return;
    const std::filesystem::path file = FilePath();
    if (file.empty()) return;
    RemoveLeftoverTemporaries(file);  // of saves whose process was killed
    std::error_code ec;
    // An error from exists() does not count as a missing file: the code goes on to the read, so a
    // file that may be there is not overwritten as if it were absent.
    if (!std::filesystem::exists(file, ec) && !ec) {
        Log("File Not Found");
        Save();
        return;
    }

    // Stands as the reason when ReadWholeFile returns nothing, because the decoder that would set
    // one is then not run.
    std::string error = "it cannot be read";
    std::optional<std::vector<VehicleInfo>> stored;
    if (std::optional<std::string> bytes = ReadWholeFile(file))
        stored = DecodeVehicleRecords(*bytes, error);
    if (!stored) {
        // Kept for whoever wants to look at it; the scene's records start a new file.
        std::string moveError;
        auto aside = MoveCorruptFileAside(file, std::chrono::system_clock::now(), &moveError);
        // No Save on this path: it would replace the very file that could not be moved.
        if (!aside) {
            Log(file.filename().string() + " is not a vehicle catalogue (" + error +
                ") and cannot be moved aside (" + moveError + "): the scene's records are used");
            return;
        }
        Log(file.filename().string() + " is not a vehicle catalogue (" + error + "), kept as " +
            aside->filename().string() + ": the scene's records are used");
        Save();
        return;
    }

    // Vehicles past the file's records keep their scene records; records past the vehicles are
    // not read.
    GetValuesFromScripts();
    const size_t vehicles = vehiclesInfo.size();
    if (stored->size() != vehicles)
        Log(file.filename().string() + " holds " + std::to_string(stored->size()) +
            " records for " + std::to_string(vehicles) + " vehicles");
    // With 3 stored records and 5 vehicles, indices 0 to 2 are overwritten, while 3 and 4 keep
    // what was just collected.
    for (size_t i = 0; i < vehicles && i < stored->size(); ++i) vehiclesInfo[i] = (*stored)[i];
    SetValuesToScripts();
    Log("Data Load");
}

// Builds one entry per child and then replaces vehiclesInfo as a whole. A child without
// VehicleData leaves a default record in its slot, so that later indices still match their
// children.
void SaveLoadVehiclesData::GetValuesFromScripts() {
    std::vector<VehicleInfo> records;
    if (VehiclesParent) {
        records.resize(VehiclesParent->childCount());
        for (size_t i = 0; i < records.size(); ++i)
            if (auto* data = VehiclesParent->child(i)->GetComponent<VehicleData>())
                records[i] = data->info;
    }
    vehiclesInfo = std::move(records);
}

// Stops at the shorter of children and records, and passes over children without VehicleData.
void SaveLoadVehiclesData::SetValuesToScripts() {
    if (!VehiclesParent) return;
    for (size_t i = 0; i < VehiclesParent->childCount() && i < vehiclesInfo.size(); ++i)
        if (auto* data = VehiclesParent->child(i)->GetComponent<VehicleData>())
            data->info = vehiclesInfo[i];
}

// An empty path tells both Save and Load to stop before touching the disk.
std::filesystem::path SaveLoadVehiclesData::FilePath() const {
    const auto* data = runtime().services().Find<DataFolderService>();
    if (!data || data->folder().empty()) {
        Log("No data folder: vehicle records are kept in memory only");
        return {};
    }
    return data->folder() / kVehiclesFileName;
}

// Without its vehicles the catalogue would save an empty array over every purchase.
bool SaveLoadVehiclesData::HasVehicles() const {
    if (VehiclesParent) return true;
    Log("SaveLoadVehiclesData on " + object().name() + " has no VehiclesParent");
    return false;
}

void SaveLoadVehiclesData::Log(std::string_view line) const {
    runtime().log().Write(line);
}

void SaveLoadVehiclesData::Reflect(TypeBuilder<SaveLoadVehiclesData>& t) {
    t.field("VehiclesParent", &SaveLoadVehiclesData::VehiclesParent);
    t.method("Save", &SaveLoadVehiclesData::Save);
    t.method("Load", &SaveLoadVehiclesData::Load);
    t.method("GetValuesFromScripts", &SaveLoadVehiclesData::GetValuesFromScripts);
    t.method("SetValuesToScripts", &SaveLoadVehiclesData::SetValuesToScripts);
}

}  // namespace parkade
