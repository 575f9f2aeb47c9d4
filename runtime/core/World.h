#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"

namespace rt {

// Gives a fresh object its behaviours and children.
using TemplateBuilder = std::function<void(GameObject&)>;

// Every scene object of the running game, and the templates new ones are made from.
class World {
public:
    static World& Current();

    // Registering a name again replaces its template.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const { return templates_.contains(name); }

    // Makes an object named after the template. An unknown template is an error line and null.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject& Instantiate(std::string name, const TemplateBuilder& builder,
                            GameObject* parent = nullptr);

    // Behaviours added by `builder` wake after it has returned, in the order they were added.
    void Build(const std::function<void()>& builder);

    // The searches see active objects only, oldest first, and walk the whole scene.
    GameObject* FindByName(std::string_view name) const;
    std::vector<GameObject*> FindAllByTag(std::string_view tag) const;

    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& behaviour : object->behaviours()) {
                if (auto* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
            }
        }
        return found;
    }

    template <class T>
    T* Find() const {
        const std::vector<T*> found = FindAll<T>();
        return found.empty() ? nullptr : found.front();
    }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Runtime;
    friend class Scenes;

    void StartNewBehaviours();
    void FixedUpdate();
    void Update();
    void Tick(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), bool Behaviour::*hasHook);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void NotifyAwake(const std::function<void(Behaviour&)>& notify);

    void DestroyRoots(bool keepAliveToo);
    void DestroyDoomed();
    void FreeDestroyed();

    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> updating_;
    std::vector<Behaviour*> fixedUpdating_;
    std::vector<Ref<Behaviour>> held_;
    std::vector<Ref<GameObject>> doomed_;
    int buildDepth_ = 0;
    bool hasDestroyed_ = false;
};

}  // namespace rt
