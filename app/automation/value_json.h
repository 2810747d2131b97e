#pragma once
// Reflected field values as the automation commands read and write them: numbers, booleans and
// strings as themselves; vectors and colours as arrays; enumerations by name; records as
// objects; references as paths (see object_paths.h), null when empty; lists as arrays.
#include <functional>
#include <string_view>

#include "app/automation/json_args.h"
#include "engine/core/asset_name.h"
#include "engine/core/field_value.h"

namespace parkade {
class Runtime;
struct FieldType;
}  // namespace parkade

namespace parkade::automation {

// Whether an asset of that kind and name exists (the game's catalog).
using AssetCheck = std::function<bool(AssetKind kind, std::string_view name)>;

// `type` (when known) lets enumerations print by name and records by field.
Json ValueToJson(const FieldValue& value, const FieldType* type);

// Converts to the value a field or parameter of `type` takes. Throws CommandError saying what
// was expected and where in the value ("[2].speed: ...").
FieldValue JsonToValue(Runtime& rt, const Json& json, const FieldType& type,
                       const AssetCheck& assets);

// Equality for "until": numbers match within float precision (a float field holding 0.1 equals
// 0.1), whole and fractional numbers compare by value, arrays and objects element by element.
bool JsonMatches(const Json& actual, const Json& expected);

}  // namespace parkade::automation
