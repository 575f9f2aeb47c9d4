#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/tween/Tween.h"

// A horizontal strip of cells over a list of items, of which only a window around the centre
// exists (UICollectionView.h).
namespace rt::CoverFlow {

// One item of a strip's list: whatever its cells know how to show.
using CellData = std::any;
// A cell's click: the cell (the sender) and what it says about the click (empty for a plain tap).
using CellClickHandler = Delegate<Object*, const std::any&>;

class UICoverflowCellBase;

// What cells of one name are made from: a builder that makes a new cell object under the owner.
struct CellTemplate {
    std::string cellName;
    std::function<UICoverflowCellBase&(GameObject& owner)> make;

    explicit operator bool() const { return static_cast<bool>(make); }
};

// The base of every cell. The cell's object lies under the layout's object; a cell that is not
// in use is hidden there and waits in the pool.
class UICoverflowCellBase : public Behaviour {
public:
    Event<Object*, const std::any&> OnClickEvent;
    int Index = 0;              // The item it shows.
    bool Snap = false;          // Just placed: the next layout puts it in place at once.
    float FlowIndexOffset = 0;  // How far from the centre it stood at the last layout, in items.
    bool IsActive = false;
    CellData Data;

    // The name of its pool.
    virtual std::string CellName() const = 0;
    // Bound to the cell's button.
    virtual void OnClick();
    virtual void SetData(CellData data) { Data = std::move(data); }
    virtual void OnCellDestroy();
    virtual void OnCellEnable();
    // For a derived cell to show or hide its look of the centre cell.
    virtual void CurrentFocused(bool /*isFocused*/) {}

    // In use under `owner` (keeping its place in the world), or back to the pool.
    void SetActive(bool active, GameObject* owner);

private:
    friend class CollectionViewLayoutBase;

    // Where the cell is on its way to, so that a layout that asks for the same place again leaves
    // the glide alone instead of starting it over.
    struct Glide {
        Tween tween;
        Vec3 to;
        bool focusOnArrival = false;
    };
    struct Turn {
        Tween tween;
        float to = 0;
    };
    struct Grow {
        Tween tween;
        Vec3 to;
    };

    Glide move_;
    Turn rotate_;
    Grow scale_;
};

// The cells of every strip, by cell name: one template per name (a later one replaces it), and
// every cell made from it, in use or waiting.
class CellPoolService final : public Behaviour {
public:
    // The one of the run, made on first use; it survives scene loads.
    static CellPoolService& Instance();

    std::map<std::string, CellTemplate, std::less<>> dicPrefabs;
    std::map<std::string, std::vector<Ref<UICoverflowCellBase>>, std::less<>> dicPools;

    // Forgets every template and every cell.
    void Init();
    void RegisterCell(const CellTemplate& cellTemplate);
    // A waiting cell of that name, or a new one, in use under `owner`. Throws rt::Error when no
    // template has the name.
    UICoverflowCellBase& CreateCell(std::string_view cellName, GameObject& owner);

private:
    static inline Ref<CellPoolService> instance_;
};

}  // namespace rt::CoverFlow
