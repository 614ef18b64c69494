#pragma once

#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "frame/name.hpp"
#include "platform/tween.hpp"

namespace k7 {

struct MarkerKind {
    std::string_view tag, file;
    /// The fixed number that its effect counts with: damage, or a share of health in per cent.
    double amount = 0;
    /// Its `{amount}` shows that number.
    std::string_view description;

    /// The description as the player reads it.
    std::string described() const;
};

// clang-format off
inline constexpr MarkerKind allMarkers[] = {
    {.tag = "green", .file = "green_marker", .description = "tasty or bitter"},
    {.tag = "default", .file = "default_marker", .amount = 5, .description = "+{amount} to damage"},
    {.tag = "pure", .file = "pure_marker", .amount = 50, .description = "randomly -{amount}% hp"},
    {.tag = "ruby", .file = "ruby_marker", .description = "live or death"},
    {.tag = "limy", .file = "emerald_marker", .description = "supply effect"},
    {.tag = "diamond", .file = "diamond_marker", .amount = 50, .description = "health bonus"},
};
// clang-format on
using MarkerTag = Name<allMarkers>;

/// The gamble that the "ctf" mutator offers before every fifth enemy.
class Marker : public Module {
public:
    explicit Marker(Modules& modules);

    struct Offer {
        MarkerTag tag;
        Rect box;
    };

    void update(double dt);
    void draw() const;

    /// Offers three markers, and holds the fight until one is picked.
    void initThree();
    /// A click in battle: picks the offered marker under it.
    void collision(Vec2 point);
    /// Withdraws the offer, also in the middle of a pick.
    void clear();
    /// Three markers wait for the player's pick.
    bool isOffering() const { return !pool.empty(); }

    std::vector<Offer> pool;

    /// This run's picks, in order.
    std::vector<MarkerTag> pickedMarkers;
    const ByName<MarkerTag, Image> res;

private:
    void pick(MarkerTag tag);
    void takeEffect(MarkerTag tag);
    void startGreenBuff();
    void killOneSide();
    /// Changes the health of the avatar or of the enemy, as the coin falls.
    /// Takes the marker's share of health from one side, or gives it.
    void gambleHealth(MarkerTag tag, MarkerTag icon, bool isGain);
    void showHint(std::string text, MarkerTag icon, Vec2 place);
    bool isHeads();

    TweenGroup markerFluxGroup_;
    /// The picked marker is dropping.
    bool isSelected_ = false;
    double elapsedTime_ = 0;
};

}  // namespace k7
