#pragma once
// Object templates by path ("Prefabs/ConfirmExitWindow"): a registry from path to builder.
// Instantiate makes a fresh copy named "<last path part>(Clone)".
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace qv {

class GameObject;
class Transform;

struct Prefab {
    std::string path;
    std::string name;  // last part of the path
    std::function<void(GameObject& root)> build;
};

class Resources {
public:
    static void Register(const std::string& path, std::function<void(GameObject& root)> build);
    // Null when no template has that path.
    static const Prefab* Load(const std::string& path);
    static bool Has(const std::string& path);
    // Every registered path, in order (tests that walk all templates).
    static std::vector<std::string> Paths();
};

GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Copies a live object with its children and components (each component copied as it is).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace qv
