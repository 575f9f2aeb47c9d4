/*
 * Maintains the tree of scene objects: their places relative to their parents, their active state,
 * and their end. World coordinates are not stored but worked out through the chain of parents on
 * each call. Changes to the active state run in two passes, first the flags of the whole subtree,
 * then the behaviours' hooks through Refresh. Destruction likewise marks the whole tree before any
 * hook runs. Hooks may call back into these methods, so the order of the steps matters.
 */
#include "runtime/core/GameObject.h"

#include <algorithm>

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"

namespace rt {
namespace {

// A flattened axis cannot be undone; it stays as it is.
Vec3 Unscaled(Vec3 v, Vec3 scale) {
    const auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    World& world = World::Current();
    GameObject& object = *world.objects_.emplace_back(new GameObject());
    world.Changed();
    object.name = std::move(name);
    object.SetParent(parent);
    return object;
}

Vec3 GameObject::position() const {
    // The local position is in the parent's space, so it is the parent that converts it.
    return parent_ ? parent_->LocalToWorld(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->WorldToLocal(world) : world;
}

Vec3 GameObject::scale() const {
    return parent_ ? parent_->scale() * localScale : localScale;
}

float GameObject::rotation() const {
    return localRotation + (parent_ ? parent_->rotation() : 0);
}

// Scales, then rotates, then moves. With a scale of 2, no rotation and a position of x = 10 under
// no parent, x = 3 becomes 3 * 2 + 10 = 16.
Vec3 GameObject::LocalToWorld(Vec3 point) const {
    const Vec3 inParent = localPosition + Rotated(point * localScale, localRotation);
    return parent_ ? parent_->LocalToWorld(inParent) : inParent;
}

// Undoes LocalToWorld in the opposite order, starting from the outermost parent: x = 16 goes back
// to (16 - 10) / 2 = 3.
Vec3 GameObject::WorldToLocal(Vec3 point) const {
    const Vec3 inParent = parent_ ? parent_->WorldToLocal(point) : point;
    return Unscaled(Rotated(inParent - localPosition, -localRotation), localScale);
}

// Goes deep first: a child's whole subtree is searched before the next sibling. The object itself
// is not considered.
GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* child : children_) {
        if (child->name == childName) return child;
        if (GameObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || destroying_) return;
    // Checked before anything is unlinked, so the throw leaves the tree as it was. A loop would
    // make every walk up the parents endless.
    for (const GameObject* above = parent; above; above = above->parent_) {
        if (above == this) throw Error(Format("'{0}' cannot be put under itself", name));
    }
    // An object that is being destroyed takes no more children; this one becomes a root.
    if (parent && parent->destroying_) parent = nullptr;

    Unlink();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActive();
}

// The world values are read through the old parent, so all three local ones are set before
// SetParent, whose hooks then see the object in its right place. A world rotation of 90 under a
// parent at 30 becomes a local 60.
void GameObject::SetParentInPlace(GameObject* parent) {
    const Vec3 worldPosition = position();
    localScale = parent ? Unscaled(scale(), parent->scale()) : scale();
    localRotation = rotation() - (parent ? parent->rotation() : 0);
    localPosition = parent ? parent->WorldToLocal(worldPosition) : worldPosition;
    SetParent(parent);
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    std::vector<GameObject*>& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts the siblings without this object, and one too large means last. In A, B, C,
    // moving A to 1 gives B, A, C.
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), this);
}

// Under an inactive parent this only stores the wish; no hook runs until the parent becomes
// active.
void GameObject::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::KeepAlive() {
    // The mark is kept on the root of the tree, whichever object was asked.
    if (parent_) return parent_->KeepAlive();
    keepAlive_ = true;
}

void GameObject::Destroy() {
    World::Current().doomed_.emplace_back(this);
}

void GameObject::DestroyNow() {
    // A second request, or one from a hook within the tree, ends here.
    if (destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(tree);
    std::vector<Behaviour*> behaviours;
    for (GameObject* object : tree) {
        // Set on all objects ahead of the hooks: Refresh then finds them inactive and runs
        // OnDisable, and SetParent refuses to move them out of the tree.
        object->destroying_ = true;
        object->activeInHierarchy_ = false;
        World::Current().Changed();
        for (const auto& behaviour : object->behaviours_) behaviours.push_back(behaviour.get());
    }

    // Every hook runs while the whole tree can still be reached.
    for (Behaviour* behaviour : behaviours) behaviour->Refresh();
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->awake_) Guarded([behaviour] { behaviour->OnDestroy(); });
    }
    for (GameObject* object : tree) {
        for (const auto& behaviour : object->behaviours_) behaviour->EndLife();
        object->EndLife();
    }
    // Only the top is cut off; the links inside the tree stay.
    Unlink();
    World::Current().hasDestroyed_ = true;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& added = *behaviours_.emplace_back(std::move(behaviour));
    added.gameObject_ = this;
    found_.clear();
    World& world = World::Current();
    world.Changed();
    if (world.buildDepth_ > 0) {
        // While something is being built, the Refresh below returns at once, and the world's list
        // remembers whom to wake later. Otherwise Awake and OnEnable run before Attach returns, if
        // the object is active.
        added.held_ = true;
        world.held_.emplace_back(&added);
    }
    added.Refresh();
}

void GameObject::Unlink() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void GameObject::RefreshActive() {
    // All flags first, then the hooks, which are free to rearrange the tree.
    std::vector<Behaviour*> affected;
    PropagateActive(affected);
    for (Behaviour* behaviour : affected) behaviour->Refresh();
}

void GameObject::PropagateActive(std::vector<Behaviour*>& affected) {
    const bool active = activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
    // Nothing below can change if this flag does not, so the walk stops here. A child switched off
    // by itself stays off, with its subtree, when its parent comes on.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    World::Current().Changed();
    for (const auto& behaviour : behaviours_) affected.push_back(behaviour.get());
    for (GameObject* child : children_) child->PropagateActive(affected);
}

void GameObject::CollectTree(std::vector<GameObject*>& tree) {
    // A subtree already being destroyed is left to the call that began it, so its hooks do not run
    // twice.
    if (destroying_) return;
    tree.push_back(this);
    for (GameObject* child : children_) child->CollectTree(tree);
}

}  // namespace rt
