#pragma once
// An outline: four copies of the graphic behind it, offset diagonally by
// effectDistance in each direction.
#include "engine/ui/Shadow.h"

class Outline : public Shadow {
public:
    void ModifyMesh(std::vector<UIVertex>& quads) override;
};
