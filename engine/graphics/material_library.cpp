/*
 * Keeps materials in two parallel vectors, descriptions and version counters, where one index
 * names the same material in both. A JSON list is checked in full before its entries go through
 * Define, one by one. Replacing or changing a material keeps its index and raises its version, and
 * nothing here removes one, so an index once given out stays good for the life of the library.
 */
#include "engine/graphics/material_library.h"

#include <nlohmann/json.hpp>

namespace parkade {
namespace {
// A missing alpha becomes 1, so [1, 0.5, 0] reads as an opaque orange. Values are not clamped, and
// c is untouched when this returns false.
bool ReadColor(const nlohmann::json& j, Color& c) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}
}  // namespace

bool MaterialLibrary::LoadJson(std::string_view text, std::string& error) {
    // Exceptions are off, so malformed text gives a discarded value that the next test must catch
    // first.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("materials") ||
        !doc["materials"].is_array()) {
        error = "expected {\"materials\": [...]}";
        return false;
    }
    // Entries wait here, so a bad one at the end of the list cannot leave the earlier ones
    // applied.
    std::vector<MaterialDesc> parsed;
    for (const auto& m : doc["materials"]) {
        MaterialDesc d;
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
            error = "a material needs a name";
            return false;
        }
        d.name = m["name"].get<std::string>();
        // Returns false so a check can report and leave in one statement. It reads d.name, which
        // is why the name is taken before the other fields.
        auto fail = [&](const char* field) {
            error = "material \"" + d.name + "\": bad " + field;
            return false;
        };
        // A field the JSON leaves out keeps its MaterialDesc default.
        for (auto it = m.begin(); it != m.end(); ++it) {
            const std::string& k = it.key();
            const auto& v = it.value();
            if (k == "name") continue;
            if (k == "texture") {
                if (!v.is_string()) return fail("texture");
                d.mainTexture = v.get<std::string>();
            } else if (k == "color") {
                if (!ReadColor(v, d.color)) return fail("color");
            } else if (k == "emissive") {
                if (!ReadColor(v, d.emissive)) return fail("emissive");
            } else if (k == "zenith") {
                if (!ReadColor(v, d.skyZenith)) return fail("zenith");
            } else if (k == "horizon") {
                if (!ReadColor(v, d.skyHorizon)) return fail("horizon");
            } else if (k == "tiling") {
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    return fail("tiling");
                d.tiling = {v[0].get<float>(), v[1].get<float>()};
            } else if (k == "unlit" || k == "transparent" || k == "doubleSided" || k == "sky") {
                if (!v.is_boolean()) return fail(k.c_str());
                // The chain below selects one member and assigns to it. doubleSided is what
                // remains, so a new flag needs a branch here as well as a place in the test above.
                bool b = v.get<bool>();
                (k == "unlit" ? d.unlit
                 : k == "transparent" ? d.transparent
                 : k == "sky"         ? d.sky
                                      : d.doubleSided) = b;
            } else if (k == "sunColor") {
                if (!ReadColor(v, d.sunColor)) return fail("sunColor");
            } else if (k == "fogColor") {
                if (!ReadColor(v, d.fogColor)) return fail("fogColor");
            } else if (k == "sunSize" || k == "stars" || k == "sunIntensity" ||
                       k == "ambientIntensity" || k == "fogDensity") {
                if (!v.is_number()) return fail(k.c_str());
                float f = v.get<float>();
                if (k == "sunSize") d.sunSize = f;
                else if (k == "stars") d.stars = f;
                else if (k == "sunIntensity") d.sunIntensity = f;
                else if (k == "ambientIntensity") d.ambientIntensity = f;
                else d.fogDensity = f;
            } else {
                // An unknown key fails the whole load, so a misspelt field is reported rather than
                // ignored.
                error = "material \"" + d.name + "\": unknown field \"" + k + "\"";
                return false;
            }
        }
        parsed.push_back(std::move(d));
    }
    // When a new name appears twice in the list, the second entry replaces the first and the
    // version ends at 2.
    for (auto& d : parsed) Define(std::move(d));
    return true;
}

// Replaces the whole description, so a texture or color set at run time is lost too. The index
// stays, and whoever holds it gets the new material.
void MaterialLibrary::Define(MaterialDesc desc) {
    int i = Find(desc.name);
    if (i >= 0) {
        materials_[static_cast<size_t>(i)] = std::move(desc);
        ++versions_[static_cast<size_t>(i)];
        return;
    }
    materials_.push_back(std::move(desc));
    versions_.push_back(1);
}

// A linear search for the exact name. Define keeps names unique, so the first match is the only
// one.
int MaterialLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].name == name) return static_cast<int>(i);
    return -1;
}

// An index out of range is ignored, so a -1 from Find can be passed straight in. The version rises
// even if the texture is the same as before.
void MaterialLibrary::SetMainTexture(int index, std::string texture) {
    if (index < 0 || static_cast<size_t>(index) >= materials_.size()) return;
    materials_[static_cast<size_t>(index)].mainTexture = std::move(texture);
    ++versions_[static_cast<size_t>(index)];
}

void MaterialLibrary::SetColor(int index, Color color) {
    if (index < 0 || static_cast<size_t>(index) >= materials_.size()) return;
    materials_[static_cast<size_t>(index)].color = color;
    ++versions_[static_cast<size_t>(index)];
}

}  // namespace parkade
