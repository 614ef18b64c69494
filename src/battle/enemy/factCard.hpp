#pragma once

#include <string>
#include <vector>

#include "frame/modules.hpp"

namespace k7 {

/// The joke or tip that comes up after a lost run.
class FactCard : public Module {
public:
    explicit FactCard(Modules& modules);

    /// Draws the fact of this run.
    void generateFact();
    /// Brings the card up and takes it away again, in 4 s.
    void glide();
    void draw() const;

private:
    static constexpr double hiddenY = 1000;

    std::vector<Image> pictures_;
    std::size_t index_ = 0;
    std::string desc_;
    double y_ = hiddenY;
};

}  // namespace k7
