#pragma once
// Scenes by build index and name, each made by a registered builder (the scene's designer
// data is code). Loads happen at the end of the frame; an asynchronous load stops at
// progress 0.9 until allowSceneActivation is set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool IsValid() const { return isLoaded; }
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void(AsyncOperation&)> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(int buildIndex, const std::string& name, Builder builder);
    static bool HasScene(int buildIndex);
    static bool HasScene(const std::string& name);

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int i);
    static void SetActiveScene(Scene* s);

    // Called after a scene was built and its objects woken.
    static void AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn);
};

}  // namespace qv
