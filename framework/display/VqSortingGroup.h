#pragma once

#include <string>
#include <utility>

#include "runtime/core/Behaviour.h"

namespace lark {

// How one renderer was sorted.
struct SortingInfo {
    bool isInherited = false;
    int sortingLayerID = 0;
    int orderInLayer = 0;
};

// Gives one layer and order to the sprites and particles below its object, but not to its own.
class VqSortingGroup final : public rt::Behaviour {
public:
    int orderInLayer = 0;

    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }

    void Apply();

private:
    std::string sortingLayer_ = "Default";
};

}  // namespace lark
