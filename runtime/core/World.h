#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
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
        const std::vector<void*>& listed = Listed<T>();
        std::vector<T*> found;
        found.reserve(listed.size());
        for (void* match : listed) found.push_back(static_cast<T*>(match));
        return found;
    }

    template <class T>
    T* Find() const {
        const std::vector<void*>& listed = Listed<T>();
        return listed.empty() ? nullptr : static_cast<T*>(listed.front());
    }

private:
    // The answer of a search for one type, good until `changes_` moves on.
    struct Listing {
        const std::type_info* type;
        std::uint64_t changes;
        std::vector<void*> found;
        // Kinds of behaviour that are no T. A failed cast compares type names all the way up the
        // kind's bases, and whether it fails depends on the kind alone.
        std::unordered_set<const std::type_info*> strangers;
    };

    friend class Behaviour;
    friend class GameObject;
    friend class Runtime;
    friend class Scenes;

    template <class T>
    const std::vector<void*>& Listed() const {
        const std::type_info* type = &typeid(T);
        auto listing = std::ranges::find(listings_, type, &Listing::type);
        if (listing == listings_.end()) {
            listing = listings_.insert(listing, {type, changes_ - 1, {}, {}});
        }
        if (listing->changes == changes_) return listing->found;
        listing->changes = changes_;
        listing->found.clear();
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& behaviour : object->behaviours()) {
                const Behaviour& held = *behaviour;  // typeid of a plain reference: no side effect
                const std::type_info* kind = &typeid(held);
                if (listing->strangers.contains(kind)) continue;
                if (auto* match = dynamic_cast<T*>(behaviour.get())) {
                    listing->found.push_back(const_cast<void*>(static_cast<const void*>(match)));
                } else {
                    listing->strangers.insert(kind);
                }
            }
        }
        return listing->found;
    }
    // Anything the searches could see differently: objects made or freed, behaviours added, an
    // object switched on or off.
    void Changed() { ++changes_; }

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
    mutable std::vector<Listing> listings_;
    std::uint64_t changes_ = 0;
    int buildDepth_ = 0;
    bool hasDestroyed_ = false;
};

}  // namespace rt
