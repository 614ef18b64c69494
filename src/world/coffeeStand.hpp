#pragma once

#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "world/npc.hpp"

namespace k7 {

struct CoffeeBean {
    double x, y, speed;

    Rect box() const { return {x, y, 64, 64}; }
};

/// One game at the coffee stand.
struct CoffeeShift {
    static constexpr int beanLimit = 10;
    enum class Grinder { idle, running, ready };

    bool canGrind() const { return coffeeScore == beanLimit && grinder == Grinder::idle; }

    /// The seconds left; lost beans can take it below 0.
    int time = 60;
    /// The beans caught for the next cup, and the cups served.
    int coffeeScore = 0, coffeePoints = 0;
    Grinder grinder = Grinder::idle;
    /// The grinder's meter.
    double energy = 0;
    /// The cups on their way to the customer.
    std::vector<Vec2> allMugs;

    bool beanGameOver = false;
    /// The payout has finished.
    bool isAgain = false;
    /// It put something into the bag.
    bool showInventory = false;
};

/// The coffee minigame: catch ten beans, grind them and serve the cup, against the clock.
class CoffeeStand : public Module {
public:
    static constexpr Rect grinderBox{128, 320, 128, 128}, potBox{256, 320, 128, 128}, customerBox{900, 320, 128, 128};

    explicit CoffeeStand(Modules& modules);

    /// A new game.
    void initCoffee();
    void updateMinicoffee(double dt);
    /// A click on the beans, the pot or the grinder, while the game runs.
    void click(Vec2 point);

    const Image bean = m.texture("coffee/bean");
    CoffeeShift shift;
    std::vector<CoffeeBean> allBeans;
    NpcKind currentCustomer = "hacker";

private:
    void newBean();
    void catchBeans(Vec2 point);
    void grind();
    void serve();
    void moveMugs(double dt);
    void moveBeans(double dt);
    void beanHint(const std::string& text, Vec2 place);
    void closeUp();
    void pay();

    TweenGroup minicoffeeFluxGroup_;
    Timer minicoffeeTimer_;
};

}  // namespace k7
