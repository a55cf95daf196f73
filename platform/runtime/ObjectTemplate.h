#pragma once
// A template of scene objects is a factory function: it fills a fresh object (adds
// components and children). SceneObject::Instantiate creates the object under a parent,
// runs the function, and only then activates the result, so every component of the
// template sees its siblings and children from OnCreated on.
#include <functional>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {

class SceneObject;

struct ObjectTemplate {
    std::string name;
    Callback<void(SceneObject&)> build;
};

}  // namespace scrivora::platform
