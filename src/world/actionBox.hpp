#pragma once

#include "frame/modules.hpp"

namespace k7 {

class Table;

/// The map's zones: actions, signs and hidden rooms, and the locations that were bought.
class ActionBox : public Module {
public:
    explicit ActionBox(Modules& modules);

    /// After a victory: settles whatever the map was waiting for, and starts the scene that leads to the ending.
    void startClosingScene();

    void save(Table& datafile) const;
    void restore(const Table& datafile);
};

}  // namespace k7
