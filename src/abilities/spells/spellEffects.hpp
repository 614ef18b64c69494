#pragma once

#include <array>
#include <vector>

#include "frame/modules.hpp"
#include "platform/animation.hpp"
#include "platform/particles.hpp"

namespace k7 {

/// The show that a spell's script has switched on. Spells play one at a time.
enum class Show {
    none,
    superKickAttack,
    uziAttack,
    helpFromAboveAttack,
    blade,
    axeAttack,
    purrAttack,
    antennaAttack,
    holeAttack,
    butterflyAttack,
    driverAttack,
    nuclearAttack,
    downloadAttack,
    geminiAttack,
};

/// What the scripts move, each at its starting place. The ball, the blade and the jar go on from where the last cast
/// left them, in this run or an earlier one.
struct SpellSprites {
    struct Weapon {
        double x, y, r = 0;
    };
    struct Kibosaur {
        bool kibo = false;
        double x = -600, sx = 1;
        /// Where its steps are heard while it is out of sight.
        double pan = -1;
    };

    Vec2 superKick{150, 300};
    Weapon bladeAttack{150, -256};
    Weapon axeSpell{700, 432};
    Vec2 purrSpell{1028, 128};
    Weapon holeSpell{210, 364};
    Vec2 geminiSpell{0, 256};
    Kibosaur kiboSpellAttack;
    /// The pictures being shown, from 1.
    int antennaFrame = 1, dream = 1;
    /// The filled pixels of the download's bar.
    double progress = 0;
};

struct Bullet {
    double x, y, dmg;
    double angle = 0;
};

struct Orbiter {
    double angle, dmg;
};

struct Shuriken {
    double x, y, dmg;
    /// It flies.
    bool trigger = false;
    bool isVisible = true;
};

struct Spike {
    double x, y;
    /// The contacts that it has left.
    int hp;
};

/// What spells and items put into the arena: their shows, projectiles, orbiters and cacti.
class SpellEffects : public Module {
public:
    /// It also starts the job on `wwTimer` with which the orbiters wound.
    explicit SpellEffects(Modules& modules);

    /// Leaves nothing of an earlier run, even of a spell that was cut short.
    void init();
    void update(double dt);
    /// What lies under the spell bar, and what lies over it.
    void drawShow() const;
    void drawOverlays() const;

    /// The velvet burst; nothing unless a "velvet" is held.
    void initCustom();
    /// One more orbiter, for a "weatherWarfare" that is held already.
    void initWw();
    void removeOneWw();
    /// Removes the first cactus that overlaps the box. True when there was one.
    bool popSpikeAt(Rect box);

    /// A golf spell is playing, and the avatar shows its still picture without a hat.
    bool isAvatarPosing() const { return show == Show::holeAttack || show == Show::driverAttack; }

    /// Switches the show on, and gives the emitter its picture if it has one.
    void start(Show next);
    /// Switches the show off, and drops its bullets and shurikens with the sum of their hits.
    void stopAllAttacks();
    void createUziBullet();

    Show show = Show::none;
    SpellSprites sprites;
    Particles pSystem;
    /// The sum of the hits of the uzi's bullets, or of the shurikens; their script deals it.
    double volleyDamage = 0;

    std::vector<Bullet> uziBullets, customBullets;
    std::vector<Orbiter> allWws;
    std::vector<Shuriken> allShurikens;
    std::vector<Spike> allSpikes;

private:
    void updateKibo(double dt);
    void shake();
    void drawWeapon(SpellSprites::Weapon weapon, Vec2 pivot) const;
    void drawDownload() const;

    void updateUziBullets(double dt);
    void updateCustomBullets(double dt);
    void updateGemini();
    void updateShurikens(double dt);
    void updateSpikes();
    void woundByOrbiters();
    Rect orbiterBox(const Orbiter& orbiter) const;

    Image ball_ = m.texture("spells/ball"), golfBall_ = m.texture("spells/golf_ball");
    Image uziBullet_ = m.texture("spells/uzi_bullet"), shuriken_ = m.texture("spells/suriken");
    Image blade_ = m.texture("spells/bladeWeapon"), axe_ = m.texture("spells/axe");
    Image scratch_ = m.texture("spells/scratch"), gemini_ = m.texture("spells/gemini");
    Image spike_ = m.texture("spells/spike"), orbiter_ = m.texture("items/weatherWarfare_usage");
    std::array<Image, 3> antenna_;
    std::array<Image, 7> arch_;
    Animation kiboAnim_;
    /// Frames since the jar last wounded.
    int geminiTimer_ = 0;
};

}  // namespace k7
