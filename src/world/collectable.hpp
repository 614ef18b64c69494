#pragma once

#include "frame/modules.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

class Table;

/// The things that lie on the map, and what is crafted from them.
class Collectable : public Module {
public:
    explicit Collectable(Modules& modules);

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    const ByName<CollectableTag, Image> images;
};

}  // namespace k7
