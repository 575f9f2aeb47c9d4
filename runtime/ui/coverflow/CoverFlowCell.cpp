/*
 * Shows and hides strip cells and keeps them for reuse. CreateCell finds the template by name,
 * then takes the first cell of that pool not in use or makes a new one, and SetActive puts it to
 * work under the owner. Putting a cell away clears its data and handlers but leaves it in its
 * pool, where IsActive alone marks it as free.
 */
#include "runtime/ui/coverflow/CoverFlowCell.h"

#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"

namespace rt::CoverFlow {

void UICoverflowCellBase::OnClick() {
    if (OnClickEvent.Empty()) return;
    Log("click : {0}", Index);
    OnClickEvent.Invoke(this, std::any());
}

void UICoverflowCellBase::OnCellDestroy() {
    Data.reset();
    IsActive = false;
    // Handlers go too, or the next strip to take this cell would still call the old one's.
    OnClickEvent.Clear();
    Index = 0;
    FlowIndexOffset = 0;
    // A cell put away mid-glide must not arrive somewhere later.
    move_.tween.Kill();
    rotate_.tween.Kill();
    scale_.tween.Kill();
    gameObject().SetActive(false);
}

void UICoverflowCellBase::OnCellEnable() {
    IsActive = true;
    gameObject().SetActive(true);
}

void UICoverflowCellBase::SetActive(bool active, GameObject* owner) {
    if (!active) {
        OnCellDestroy();
        return;
    }
    // Strips share the pools by cell name, so a waiting cell may still lie under another strip's
    // layout.
    if (owner && gameObject().parent() != owner) gameObject().SetParentInPlace(owner);
    OnCellEnable();
}

CellPoolService& CellPoolService::Instance() {
    if (!instance_) {
        GameObject& object = GameObject::Create("CellPoolService");
        object.KeepAlive();
        instance_ = &object.Add<CellPoolService>();
    }
    return *instance_;
}

void CellPoolService::Init() {
    dicPrefabs.clear();
    dicPools.clear();
}

void CellPoolService::RegisterCell(const CellTemplate& cellTemplate) {
    dicPrefabs.insert_or_assign(cellTemplate.cellName, cellTemplate);
}

UICoverflowCellBase& CellPoolService::CreateCell(std::string_view cellName, GameObject& owner) {
    const auto found = dicPrefabs.find(cellName);
    if (found == dicPrefabs.end() || !found->second) {
        throw Error(Format("No Prefab registered for {0}", cellName));
    }
    auto& pool = dicPools[std::string(cellName)];
    // Cells go when their strip goes; their places in the list go with them.
    std::erase_if(pool, [](const Ref<UICoverflowCellBase>& cell) { return !cell; });
    for (const Ref<UICoverflowCellBase>& waiting : pool) {
        if (!waiting->IsActive) {
            waiting->SetActive(true, &owner);
            return *waiting;
        }
    }
    UICoverflowCellBase& made = found->second.make(owner);
    // Marks the cell as in use; left inactive, it would be handed out again by the next CreateCell
    // of this name.
    made.SetActive(true, &owner);
    pool.emplace_back(&made);
    return made;
}

}  // namespace rt::CoverFlow
