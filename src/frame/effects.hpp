#pragma once

#include <vector>

#include "frame/modules.hpp"
#include "platform/animation.hpp"
#include "platform/random.hpp"

namespace k7 {

/// Small effects that run by themselves once started: cloud puffs, the screen shake and the ripple of a tap.
class Effects : public Module {
public:
    using Module::Module;

    void createCloud(Vec2 centre);
    void updateCloud(double dt);
    void drawCloud() const;

    /// Replaces the running shake, if any.
    void startShake(double duration = 1, double magnitude = 5);
    void updateShake(double dt);
    bool isShaking() const { return t_ < shakeDuration_; }
    /// How far the next picture is thrown; another way each time.
    Vec2 nextShakeOffset();

    /// Does nothing while the last ripple still runs.
    void startTap(Vec2 point);
    void drawTap() const;

private:
    struct Cloud {
        Vec2 centre;
        Animation animation;
    };

    Image cloudSheet_ = m.texture("cloud");
    std::vector<Cloud> allClouds_;

    double t_ = 0, shakeDuration_ = -1, shakeMagnitude_ = 0;
    Random shakeRandom_{1};

    struct {
        Vec2 centre;
        double r = 0, a = 0;
        bool isTap = true;
    } tap_;
};

}  // namespace k7
