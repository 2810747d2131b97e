#pragma once
// The settings-window fixture (fixtures/settings_window.json) and the component its bindings
// call, shared by the routing tests and the screenshot test.
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene_files/asset_catalog.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/ui/register_ui.h"

namespace parkade::uitest {

class SettingsRecorder : public Component {
public:
    static constexpr std::string_view kTypeName = "SettingsRecorder";
    static void Reflect(TypeBuilder<SettingsRecorder>& t) {
        t.method("Ok", &SettingsRecorder::Ok);
        t.method("SetVolume", &SettingsRecorder::SetVolume);
        t.method("SetGear", &SettingsRecorder::SetGear);
        t.method("WheelDown", &SettingsRecorder::WheelDown);
    }
    void Ok() { ++ok; }
    void SetVolume(float v) { volumes.push_back(v); }
    void SetGear(float v) { gears.push_back(v); }
    void WheelDown() { ++wheelDowns; }
    int ok = 0, wheelDowns = 0;
    std::vector<float> volumes, gears;
};

// Registers the window as the scene "Settings". `catalog` must outlive the loads.
inline void AddSettingsScene(Runtime& rt, NameListCatalog& catalog) {
    RegisterUiComponents();
    TypeRegistry::Global().Add<SettingsRecorder>();
    catalog.Add(AssetKind::Sprite, "panel");
    SceneFileOptions options;
    options.contentRoot = PARKADE_SOURCE_DIR "/tests/ui/fixtures";
    options.catalog = &catalog;
    rt.scenes().Add("Settings", SceneFileSource({"settings_window.json"}, options));
}

}  // namespace parkade::uitest
