#pragma once
#include <stdexcept>

namespace parkade {

// A scene file, the scene list or the content folder is wrong. The message names the file, the
// object path and the field where there is one: "scenes/menu.json: Canvas/Play: Button.onClick:
// ...".
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace parkade
