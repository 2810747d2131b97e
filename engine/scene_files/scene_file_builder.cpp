/*
 * Builds a scene from its files in small steps, so that loading can be spread out and shown on a
 * progress bar. The files are expanded and checked into a template, which is then frozen; objects
 * and components are created from it, and fields are set only once every object exists, because a
 * reference may point anywhere in the scene. A template kept from an earlier load skips straight
 * to creating. An exception in a step ends the load and drops the partial scene, leaving the
 * message in error().
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/type_info.h"
#include "engine/scene_files/scene_check.h"
#include "engine/scene_files/scene_expand.h"
#include "engine/scene_files/scene_file_error.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/scene_files/scene_template_cache.h"

namespace parkade {

using scenefile::Checker;
using scenefile::Expander;
using scenefile::SceneTemplate;

namespace {

// The order matters: DoStep moves on by adding one, and Progress uses the value as an index into
// kSpans. Failed is set only by Fail.
enum class Phase { Read, Types, Values, Create, Fields, Warm, Done, Failed };

// Where each phase sits on the loading bar, by rough share of a load's time.
struct PhaseSpan {
    float start, end;
};
// One entry for each phase up to Warm, in enum order. Progress answers Done and Failed before it
// looks here.
constexpr PhaseSpan kSpans[] = {
    {0.00f, 0.20f},  // Read: read, parse and expand the files
    {0.20f, 0.25f},  // Types
    {0.25f, 0.45f},  // Values: check every field
    {0.45f, 0.70f},  // Create: objects and components
    {0.70f, 0.85f},  // Fields
    {0.85f, 1.00f},  // Warm: build the assets the scene uses
};

class SceneFileBuilder final : public SceneBuilder {
public:
    SceneFileBuilder(Runtime& runtime, std::string name, std::vector<std::string> files,
                     SceneFileOptions options)
        : runtime_(runtime),
          name_(std::move(name)),
          files_(std::move(files)),
          options_(std::move(options)),
          types_(options_.types ? *options_.types : TypeRegistry::Global()) {
        // expander_ already holds a reference to options_.read, so a reader set here is the one it
        // uses. The lambda has its own copy of the root folder.
        if (!options_.read) {
            std::filesystem::path root = options_.contentRoot;
            options_.read = [root](const std::string& p) { return scenefile::ReadFromFolder(root, p); };
        }
        // With 0, Chunk would return the cursor itself, the phase would never advance, and the
        // loop in LoadSceneFiles would not end.
        options_.objectsPerStep = std::max<size_t>(1, options_.objectsPerStep);
        options_.assetsPerStep = std::max<size_t>(1, options_.assetsPerStep);
    }

    bool Step() override {
        if (phase_ == Phase::Done || phase_ == Phase::Failed) return true;
        try {
            DoStep();
        } catch (const SceneFileError& e) {
            // These messages already say where the problem is; other exceptions get the scene's
            // name in front.
            Fail(e.what());
        } catch (const std::exception& e) {
            Fail("scene \"" + name_ + "\": " + e.what());
        }
        return phase_ == Phase::Done || phase_ == Phase::Failed;
    }

    float Progress() const override {
        if (phase_ == Phase::Done) return 1.0f;
        if (phase_ == Phase::Failed) return failedAt_;
        const PhaseSpan& s = kSpans[static_cast<int>(phase_)];
        // Create with 50 of 200 objects done gives 0.45 + 0.25 * 0.25 = 0.5125. A phase with
        // nothing to count stays at its start.
        size_t total = PhaseTotal();
        float f = total ? static_cast<float>(cursor_) / static_cast<float>(total) : 0.0f;
        return s.start + (s.end - s.start) * f;
    }

    std::unique_ptr<Scene> Take() override {
        // Hands over ownership, so a second call returns null, as does a call before the load is
        // done.
        return phase_ == Phase::Done ? std::move(scene_) : nullptr;
    }
    std::string error() const override { return error_; }

private:
    size_t PhaseTotal() const {
        switch (phase_) {
            case Phase::Read: return files_.size();
            case Phase::Types: return 1;
            case Phase::Values: return t_.nodes.size();
            // From Create on the counts come from built_, so it must be set before phase_ gets
            // there.
            case Phase::Create:
            case Phase::Fields: return built_->nodes.size();
            case Phase::Warm: return options_.warm ? built_->assets.size() : 0;
            default: return 0;
        }
    }

    void DoStep() {
        switch (phase_) {
            case Phase::Read:
                if (files_.empty()) throw SceneFileError("scene \"" + name_ + "\" lists no files");
                // Looked up once, before the first file is added. On a hit, StartCreating has
                // already set phase and cursor, so the code below the switch is skipped.
                if (cursor_ == 0 && options_.templates &&
                    (built_ = options_.templates->Find(CacheKey(), options_.read))) {
                    StartCreating();
                    return;
                }
                // A whole file, with all its prefabs, is one step.
                expander_.AddSceneFile(files_[cursor_++], sceneIds_);
                break;
            case Phase::Types:
                checker_.ResolveTypes();
                cursor_ = 1;
                break;
            case Phase::Values:
                // The member cursor_ does the counting, so Progress is right even when a node
                // throws halfway through the chunk.
                for (size_t end = Chunk(options_.objectsPerStep); cursor_ < end; ++cursor_)
                    checker_.CheckNode(static_cast<int>(cursor_));
                break;
            case Phase::Create:
                if (!scene_) {
                    scene_ = std::make_unique<Scene>(runtime_, name_);
                    objects_.assign(built_->nodes.size(), nullptr);
                }
                for (size_t end = Chunk(options_.objectsPerStep); cursor_ < end; ++cursor_)
                    CreateNode(cursor_);
                break;
            case Phase::Fields:
                for (size_t end = Chunk(options_.objectsPerStep); cursor_ < end; ++cursor_)
                    SetFields(cursor_);
                break;
            case Phase::Warm:
                for (size_t end = Chunk(options_.assetsPerStep); cursor_ < end; ++cursor_)
                    options_.warm(built_->assets[cursor_].first, built_->assets[cursor_].second);
                break;
            default: break;
        }
        // Move on, past phases that have nothing to do.
        while (phase_ != Phase::Done && cursor_ >= PhaseTotal()) {
            // Must run before the phase changes: the next PhaseTotal call reads built_.
            if (phase_ == Phase::Values) KeepChecked();
            phase_ = static_cast<Phase>(static_cast<int>(phase_) + 1);
            cursor_ = 0;
        }
    }

    // Where this step stops: with 25 nodes, the cursor at 20 and 10 per step, it is 25.
    size_t Chunk(size_t n) const { return std::min(PhaseTotal(), cursor_ + n); }

    void KeepChecked() {
        // Every value is converted by now: the parsed files can go before the objects come,
        // which keeps the load's peak memory down.
        t_.documents.clear();
        auto built = std::make_shared<SceneTemplate>(std::move(t_));
        // The template may now be shared with later loads, so it is held as const and nothing may
        // change it.
        if (options_.templates) options_.templates->Keep(CacheKey(), built);
        built_ = std::move(built);
    }

    // A kept scene made of the same files: straight to making its objects.
    void StartCreating() {
        phase_ = Phase::Create;
        cursor_ = 0;
        while (phase_ != Phase::Done && cursor_ >= PhaseTotal())
            phase_ = static_cast<Phase>(static_cast<int>(phase_) + 1);
    }

    std::string CacheKey() const {
        // The name, then each file after a line break. The order of the files counts: the same
        // files listed differently make another key.
        std::string key = name_;
        for (const std::string& f : files_) key += '\n' + f;
        return key;
    }

    void CreateNode(size_t i) {
        const scenefile::Node& n = built_->nodes[i];
        // The parent's object exists already, because a parent has a lower index than its
        // children.
        SceneObject* parent = n.parent >= 0 ? objects_[n.parent] : nullptr;
        SceneObject& o = scene_->CreateObject(n.name, parent);
        o.SetTag(n.tag);
        o.SetLocalPosition(n.position);
        o.SetLocalRotation(Quat::Euler(n.rotation));
        o.SetLocalScale(n.scale);
        // Added in the template's order, since SetFields and Patch find a component by its
        // position.
        for (const scenefile::NodeComponent& c : n.components) {
            Component& made = o.AddComponent(c.type->create(), *c.type);
            if (!c.enabled) made.SetEnabled(false);
        }
        if (!n.active) o.SetActive(false);
        objects_[i] = &o;
    }

    void SetFields(size_t i) {
        const scenefile::Node& n = built_->nodes[i];
        SceneObject& o = *objects_[i];
        for (size_t k = 0; k < n.components.size(); ++k) {
            const scenefile::NodeComponent& c = n.components[k];
            void* self = c.type->fromComponent(o.component(k));
            for (size_t f = 0; f < c.values.size(); ++f) {
                // values[f] and fields[f] belong to the same field; the second still knows the
                // file that wrote it.
                const auto& [info, value] = c.values[f];
                // The template may be kept for the next load: references are patched in a
                // copy.
                const FieldValue* set = &value;
                // Most plain values are passed on without a copy. Arrays and structs are copied
                // even if no reference turns out to be inside.
                if (MayHoldRefs(value)) {
                    patched_ = value;
                    Patch(patched_);
                    set = &patched_;
                }
                std::string e;
                // The error names the file that wrote this value, which for an overridden field is
                // the overriding file and not the prefab.
                if (!info->set(self, *set, e))
                    throw SceneFileError(scenefile::ErrorText(c.fields[f].source->file,
                                                              scenefile::NodePath(*built_, int(i)),
                                                              c.typeName + "." + info->name, e));
            }
        }
    }

    static bool MayHoldRefs(const FieldValue& v) {
        return v.is<ObjectRefValue>() || v.is<ComponentRefValue>() || v.is<FieldArray>() ||
               v.is<FieldStruct>();
    }

    // Replaces the placeholder ids of checked references with the created objects' handles.
    void Patch(FieldValue& v) {
        // The placeholder's index counts from 1, so index 3 stands for refs[2]. The entry there
        // gives the node and, for a component reference, the component's position on it.
        if (auto* o = std::get_if<ObjectRefValue>(&v.v)) {
            o->id = objects_[built_->refs[o->id.index - 1].node]->handle();
        } else if (auto* c = std::get_if<ComponentRefValue>(&v.v)) {
            const scenefile::RefTarget& r = built_->refs[c->id.index - 1];
            c->id = objects_[r.node]->component(static_cast<size_t>(r.component))->handle();
        } else if (auto* a = std::get_if<FieldArray>(&v.v)) {
            for (FieldValue& x : *a) Patch(x);
        } else if (auto* s = std::get_if<FieldStruct>(&v.v)) {
            for (auto& [k, x] : *s) Patch(x);
        }
    }

    void Fail(std::string message) {
        // Read before phase_ changes, since Progress works from the phase; the bar then stays
        // where the load stopped.
        failedAt_ = Progress();
        error_ = std::move(message);
        phase_ = Phase::Failed;
        scene_.reset();
    }

    Runtime& runtime_;
    std::string name_;
    std::vector<std::string> files_;
    SceneFileOptions options_;
    const TypeRegistry& types_;
    // Declared before expander_ and checker_, which take references to it, to options_ and to
    // types_ in their initializers.
    SceneTemplate t_;  // being read and checked
    // Checked, read from here on: t_ moved, or a kept one from an earlier load.
    std::shared_ptr<const SceneTemplate> built_;
    FieldValue patched_;
    scenefile::IdTable sceneIds_;
    Expander expander_{t_, options_.read, {options_.maxDepth, options_.maxObjects}};
    Checker checker_{t_, types_, options_.catalog};
    std::unique_ptr<Scene> scene_;
    // By node index; the objects belong to scene_.
    std::vector<SceneObject*> objects_;
    Phase phase_ = Phase::Read;
    // Counts files, nodes or assets, depending on the phase, and starts again at 0 in each.
    size_t cursor_ = 0;
    float failedAt_ = 0;
    std::string error_;
};

}  // namespace

std::unique_ptr<SceneBuilder> MakeSceneFileBuilder(Runtime& runtime, std::string sceneName,
                                                   std::vector<std::string> files,
                                                   SceneFileOptions options) {
    return std::make_unique<SceneFileBuilder>(runtime, std::move(sceneName), std::move(files),
                                              std::move(options));
}

SceneSource SceneFileSource(std::vector<std::string> files, SceneFileOptions options) {
    // The files and options are copied into each builder, so one source can load its scene any
    // number of times.
    return [files = std::move(files), options = std::move(options)](
               Runtime& runtime, const std::string& name) -> std::unique_ptr<SceneBuilder> {
        return MakeSceneFileBuilder(runtime, name, files, options);
    };
}

SceneLoadResult LoadSceneFiles(Runtime& runtime, std::string sceneName,
                               std::vector<std::string> files, const SceneFileOptions& options) {
    auto builder = MakeSceneFileBuilder(runtime, std::move(sceneName), std::move(files), options);
    // Ends because each step either moves the cursor on, changes the phase or fails.
    while (!builder->Step()) {
    }
    SceneLoadResult r;
    r.scene = builder->Take();
    if (!r.scene) r.error = builder->error();
    return r;
}

}  // namespace parkade
