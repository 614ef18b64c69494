#include "platform/tween.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/geometry.hpp"

namespace k7 {
namespace {

/// Sixty steps of 1/60 must make a second, whichever way the sum is rounded.
constexpr double slack = 1e-9;

// clang-format off
double quad(double t) { return t * t; }
double cubic(double t) { return t * t * t; }
double quint(double t) { return t * t * t * t * t; }
double sine(double t) { return 1 - std::cos(t * pi / 2); }
double expo(double t) { return std::exp2(10 * (t - 1)); }
double back(double t) { return t * t * (2.70158 * t - 1.70158); }
double elastic(double t) { return -expo(t) * std::sin((t - 1.075) * 2 * pi / 0.3); }

double out(double (*in)(double), double t) { return 1 - in(1 - t); }
double inout(double (*in)(double), double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
// clang-format on

}  // namespace

double eased(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // clang-format off
    switch (ease) {
        case Ease::linear: break;
        case Ease::quadin: return quad(t);
        case Ease::quadout: return out(quad, t);
        case Ease::cubicin: return cubic(t);
        case Ease::cubicout: return out(cubic, t);
        case Ease::cubicinout: return inout(cubic, t);
        case Ease::quintout: return out(quint, t);
        case Ease::quintinout: return inout(quint, t);
        case Ease::sinein: return sine(t);
        case Ease::sineout: return out(sine, t);
        case Ease::expoout: return out(expo, t);
        case Ease::backin: return back(t);
        case Ease::backinout: return inout(back, t);
        case Ease::elasticout: return out(elastic, t);
        case Ease::elasticinout: return inout(elastic, t);
    }
    // clang-format on
    return t;
}

struct Tween::Data {
    struct Track {
        double* field;
        double from, to;
    };
    using Record = std::optional<std::weak_ptr<const void>>;

    Data(Record owner, double length, TweenTargets targets) : record(std::move(owner)), seconds(length) {
        for (const TweenTarget& target : targets) tracks.push_back({&target.field, 0, target.value});
    }

    bool isOrphan() const { return record && record->expired(); }
    bool isOver() const { return hasStarted && !(elapsed + slack < delay + seconds); }

    void drop(const double* field) {
        std::erase_if(tracks, [field](const Track& track) { return track.field == field; });
    }

    void dropWithFollowers(const double* field) {
        drop(field);
        for (const auto& follower : followers) follower->dropWithFollowers(field);
    }

    void moveFields() const {
        const double share = eased(ease, (elapsed - delay) / seconds);
        for (const auto& [field, from, to] : tracks) *field = isOver() ? to : from + (to - from) * share;
    }

    Record record;
    double seconds, delay = 0, elapsed = 0;
    Ease ease = Ease::quadout;
    bool hasStarted = false;
    std::vector<Track> tracks;
    std::vector<std::function<void()>> callbacks;
    std::vector<std::unique_ptr<Data>> followers;
};

Tween Tween::ease(Ease ease) {
    data_->ease = ease;
    return *this;
}

Tween Tween::delay(double seconds) {
    data_->delay = seconds;
    return *this;
}

Tween Tween::oncomplete(std::function<void()> callback) {
    if (callback) data_->callbacks.push_back(std::move(callback));
    return *this;
}

Tween Tween::after(double seconds, TweenTargets targets) {
    return Tween(*data_->followers.emplace_back(std::make_unique<Data>(data_->record, seconds, targets)));
}

struct TweenGroup::Impl {
    /// Oldest first.
    std::vector<std::unique_ptr<Tween::Data>> tweens;

    Tween add(Tween::Data::Record record, double seconds, TweenTargets targets) {
        return Tween(*tweens.emplace_back(std::make_unique<Tween::Data>(std::move(record), seconds, targets)));
    }

    void start(Tween::Data& tween) {
        for (auto& track : tween.tracks) {
            track.from = *track.field;
            for (const auto& other : tweens) {
                if (other->hasStarted) other->drop(track.field);
            }
        }
        tween.hasStarted = true;
    }

    /// Takes the oldest tween that is over out of the group. Callbacks may do anything to the list, so each search
    /// starts afresh.
    bool finishOne() {
        const auto found = std::ranges::find_if(tweens, &Tween::Data::isOver);
        if (found == tweens.end()) return false;
        const auto tween = std::move(*found);
        tweens.erase(found);
        for (auto& follower : tween->followers) tweens.push_back(std::move(follower));
        for (const auto& callback : tween->callbacks) {
            if (!tween->isOrphan()) callback();
        }
        return true;
    }
};

TweenGroup::TweenGroup() : impl_(std::make_unique<Impl>()) {}
TweenGroup::~TweenGroup() = default;

Tween TweenGroup::to(double seconds, TweenTargets targets) {
    return impl_->add(std::nullopt, seconds, targets);
}

Tween TweenGroup::to(std::weak_ptr<const void> record, double seconds, TweenTargets targets) {
    return impl_->add(std::move(record), seconds, targets);
}

void TweenGroup::update(double dt) {
    for (const auto& tween : impl_->tweens) {
        if (tween->isOrphan()) tween->tracks.clear();
        tween->elapsed += dt;
        if (!tween->hasStarted && !(tween->elapsed + slack < tween->delay)) impl_->start(*tween);
    }
    for (const auto& tween : impl_->tweens) {
        if (tween->hasStarted) tween->moveFields();
    }
    while (impl_->finishOne()) continue;
}

void TweenGroup::release(const double& field) {
    for (const auto& tween : impl_->tweens) tween->dropWithFollowers(&field);
}

void TweenGroup::clear() {
    std::exchange(impl_->tweens, {});
}

std::size_t TweenGroup::size() const {
    return impl_->tweens.size();
}

}  // namespace k7
