#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

namespace rt {

// A node of the scene: a name, a transform, children and behaviours. The World owns it. A destroyed
// object's memory stays until the end of the frame, so a plain pointer is good for the frame in
// which it was obtained; anything kept longer is a Ref.
class GameObject final : public Object {
public:
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    GameObject& CreateChild(std::string childName) { return Create(std::move(childName), this); }

    std::string name;
    std::string tag;
    int layer = 0;

    // The transform, relative to the parent. y points up.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // Degrees, counter-clockwise.

    // The transform in the world.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 scale() const;
    float rotation() const;
    Vec3 LocalToWorld(Vec3 point) const;
    Vec3 WorldToLocal(Vec3 point) const;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* FindChild(std::string_view childName) const;  // At any depth, active or not.

    // Becomes the last child of `parent` (null: a root). Keeps the local transform.
    void SetParent(GameObject* parent);
    // The same, but stays where it is in the world, at the same size and angle.
    void SetParentInPlace(GameObject* parent);
    void SetSiblingIndex(std::size_t index);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Lets this object's root, with everything below it, survive scene loads.
    void KeepAlive();

    // Destroys this object and its children at the end of the frame, or at once.
    void Destroy();
    void DestroyNow();

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }

    // The first behaviour that is a T (a class or an interface), or null.
    template <class T>
    T* Get() const {
        const std::type_info* type = &typeid(T);
        for (const Found& entry : found_) {
            if (entry.type == type) return static_cast<T*>(entry.behaviour);
        }
        T* found = nullptr;
        for (const auto& behaviour : behaviours_) {
            if ((found = dynamic_cast<T*>(behaviour.get()))) break;
        }
        found_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }

    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }

    // Every T on this object and below it, depth first, active or not.
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    template <class T>
    T* GetInChildren() const {
        const std::vector<T*> found = GetAllInChildren<T>();
        return found.empty() ? nullptr : found.front();
    }

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

private:
    friend class World;

    GameObject() = default;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void Unlink();
    void RefreshActive();
    void PropagateActive(std::vector<Behaviour*>& affected);
    void CollectTree(std::vector<GameObject*>& tree);

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& behaviour : behaviours_) {
            if (auto* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
        }
        for (const GameObject* child : children_) child->Collect(found);
    }

    // What Get answered, by type, until a behaviour is added: a dynamic_cast compares class names
    // all the way up the class tree, and the same few types are asked for in every frame.
    struct Found {
        const std::type_info* type;
        void* behaviour;
    };

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    mutable std::vector<Found> found_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAlive_ = false;
    bool destroying_ = false;
};

}  // namespace rt
