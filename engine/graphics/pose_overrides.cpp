/*
 * Works out once per frame how far each listed object is drawn from its transform, and finds the
 * shift that applies to anything under it. The caller fills the list from BeginFrame, and EndFrame
 * must run before ShiftFor, which relies on the sorted table and shifts made there. The epoch ties
 * the slots cached in components to the current table.
 */
#include "engine/graphics/pose_overrides.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace parkade {

std::vector<PoseOverride>& PoseOverrides::BeginFrame() {
    list_.clear();
    return list_;
}

void PoseOverrides::EndFrame(uint64_t hierarchyVersion) {
    const size_t n = list_.size();
    // Order counts too: the same objects listed in another order have other slots, so cached ones
    // must expire.
    bool same = !stale_ && hierarchyVersion == hierarchyVersion_ && objects_.size() == n;
    for (size_t i = 0; same && i < n; ++i) same = objects_[i] == list_[i].object;
    if (!same) {
        ++epoch_;
        stale_ = false;
        hierarchyVersion_ = hierarchyVersion;
        objects_.resize(n);
        sorted_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            objects_[i] = list_[i].object;
            sorted_[i] = {list_[i].object, static_cast<int>(i)};
        }
        std::sort(sorted_.begin(), sorted_.end());
    }
    shifts_.resize(n);
    moved_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const PoseOverride& o = list_[i];
        Vec3 at = o.object->position();
        Quat turn = o.object->rotation();
        // Listed but at rest (its last two steps alike): its subtree costs nothing more.
        moved_[i] = !(at == o.position && turn == o.rotation);
        if (!moved_[i]) continue;
        PoseShift& s = shifts_[i];
        s.rotation = (o.rotation * turn.Inverse()).Normalized();
        // Chosen so that Point(at) gives o.position. With no turn, a body at x = 10 drawn at 9.5
        // gets a translation of -0.5, and its child at 11 is drawn at 10.5.
        s.translation = o.position - s.rotation * at;
        s.matrix = Mat4::TRS(s.translation, s.rotation, {1, 1, 1});
    }
}

// The walk starts at the object itself and stops at the first listed one, even if that one is at
// rest.
int PoseOverrides::SlotOf(const SceneObject& object) const {
    for (const SceneObject* p = &object; p; p = p->parent()) {
        auto it =
            std::lower_bound(sorted_.begin(), sorted_.end(), p,
                             [](const auto& e, const SceneObject* key) { return e.first < key; });
        if (it != sorted_.end() && it->first == p) return it->second;
    }
    return -1;
}

const PoseShift* PoseOverrides::ShiftFor(const SceneObject& object, PoseSlotCache& cache) const {
    if (list_.empty()) return nullptr;
    if (cache.epoch != epoch_) {
        cache.slot = SlotOf(object);
        cache.epoch = epoch_;
    }
    return Shift(cache.slot);
}

const PoseShift* PoseOverrides::ShiftFor(const SceneObject& object) const {
    if (list_.empty()) return nullptr;
    return Shift(SlotOf(object));
}

}  // namespace parkade
