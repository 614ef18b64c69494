#include "platform/tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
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

namespace {

struct Cohort;

}  // namespace

struct Tween::Data {
    struct Track {
        double* field;
        double from, to;
    };
    using Record = std::optional<std::weak_ptr<const void>>;

    Data(Record owner, double length, TweenTargets targets) : record(std::move(owner)), seconds(length) {
        for (const TweenTarget& target : targets) tracks.push_back({&target.field, 0, target.value});
    }

    double elapsed() const;
    bool isOrphan() const { return record && record->expired(); }
    bool isOver() const { return hasStarted && !(elapsed() + slack < delay + seconds); }
    /// The time in its group after which it is over.
    double end() const { return std::max(delay, delay + seconds); }

    void drop(const double* field) {
        std::erase_if(tracks, [field](const Track& track) { return track.field == field; });
    }

    void dropWithFollowers(const double* field) {
        drop(field);
        for (const auto& follower : followers) follower->dropWithFollowers(field);
    }

    void moveFields() const {
        const double share = eased(ease, (elapsed() - delay) / seconds);
        for (const auto& [field, from, to] : tracks) *field = isOver() ? to : from + (to - from) * share;
    }

    Record record;
    double seconds, delay = 0;
    Ease ease = Ease::quadout;
    bool hasStarted = false;
    std::vector<Track> tracks;
    std::vector<std::function<void()>> callbacks;
    std::vector<std::unique_ptr<Data>> followers;

    /// Where it stands in its group, once it has joined.
    Cohort* cohort = nullptr;
    std::size_t slot = 0;
    std::uint64_t order = 0;
};

namespace {

/// The tweens that joined the group between the same two updates. They have been through the same steps, so one sum
/// of them is the time of each, to the last bit.
struct Cohort {
    double elapsed = 0;
    /// The earliest `end` of a member, once the cohort has moved; none before.
    double nextEnd = std::numeric_limits<double>::infinity();
    std::vector<std::unique_ptr<Tween::Data>> members;

    /// Whether a member may be over.
    bool mayHoldOneOver() const { return !(elapsed + slack < nextEnd); }

    void findNextEnd() {
        nextEnd = std::numeric_limits<double>::infinity();
        for (const auto& member : members) nextEnd = std::min(nextEnd, member->end());
    }

    std::unique_ptr<Tween::Data> take(Tween::Data& member) {
        auto taken = std::move(members[member.slot]);
        if (member.slot + 1 < members.size()) {
            members[member.slot] = std::move(members.back());
            members[member.slot]->slot = member.slot;
        }
        members.pop_back();
        return taken;
    }
};

}  // namespace

double Tween::Data::elapsed() const {
    return cohort ? cohort->elapsed : 0;
}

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

/// A frame looks only at what changes in it: the cohorts, the tweens still to start, those that move a field, and those
/// that end. A tween that was taken over waits in its cohort without being looked at, until it ends.
struct TweenGroup::Impl {
    using Data = Tween::Data;

    std::vector<std::unique_ptr<Cohort>> cohorts;
    /// The cohort that tweens join until the next update; none when none has joined since.
    Cohort* joining = nullptr;
    /// In the order they joined.
    std::vector<Data*> waiting;
    /// Started tweens that may have fields; some may have lost them since.
    std::vector<Data*> moving;
    /// The started tween that moves each field.
    std::unordered_map<const double*, Data*> owners;
    std::size_t live = 0;
    std::uint64_t joined = 0;
    /// Changes when tweens may have gone other than one by one, which a callback can cause.
    std::uint64_t layout = 0;
    std::uint64_t visits = 0;

    Data& join(std::unique_ptr<Data> tween) {
        if (!joining) joining = cohorts.emplace_back(std::make_unique<Cohort>()).get();
        tween->cohort = joining;
        tween->slot = joining->members.size();
        tween->order = joined++;
        waiting.push_back(tween.get());
        ++live;
        return *joining->members.emplace_back(std::move(tween));
    }

    /// The newest tween to start takes its fields over.
    void start(Data& tween) {
        for (auto& track : tween.tracks) {
            track.from = *track.field;
            ++visits;
            const auto [owner, isNew] = owners.try_emplace(track.field, &tween);
            if (!isNew && owner->second != &tween) {
                owner->second->drop(track.field);
                owner->second = &tween;
            }
        }
        tween.hasStarted = true;
        if (!tween.tracks.empty()) moving.push_back(&tween);
    }

    /// Before the tween lets go of its fields.
    void disown(const Data& tween) {
        for (const auto& track : tween.tracks) {
            const auto owner = owners.find(track.field);
            if (owner != owners.end() && owner->second == &tween) owners.erase(owner);
        }
    }

    void dropIfOrphan(Data& tween) {
        if (tween.tracks.empty() || !tween.isOrphan()) return;
        if (tween.hasStarted) disown(tween);
        tween.tracks.clear();
    }

    void startWhenDue() {
        std::erase_if(waiting, [this](Data* tween) {
            ++visits;
            dropIfOrphan(*tween);
            if (tween->elapsed() + slack < tween->delay) return false;
            start(*tween);
            return true;
        });
    }

    void moveFields() {
        std::erase_if(moving, [this](Data* tween) {
            ++visits;
            dropIfOrphan(*tween);
            return tween->tracks.empty();
        });
        for (const Data* tween : moving) tween->moveFields();
        // Those are taken out below, and move nothing more.
        std::erase_if(moving, [](const Data* tween) { return tween->isOver(); });
    }

    /// Takes the tweens that are over out of the group, oldest first. No callback makes another one over, but one may
    /// clear the group or move it, and then what is over is searched again.
    void finishEnded() {
        for (bool isDone = false; !isDone;) {
            std::vector<Data*> ended;
            for (const auto& cohort : cohorts) {
                if (cohort.get() == joining || !cohort->mayHoldOneOver()) continue;
                for (const auto& member : cohort->members) {
                    ++visits;
                    if (member->isOver()) ended.push_back(member.get());
                }
            }
            std::ranges::sort(ended, {}, &Data::order);
            const std::uint64_t seen = layout;
            isDone = true;
            for (Data* tween : ended) {
                if (layout != seen) {
                    isDone = false;
                    break;
                }
                finish(*tween);
            }
        }
        for (const auto& cohort : cohorts) {
            if (cohort.get() != joining && cohort->mayHoldOneOver()) cohort->findNextEnd();
        }
        std::erase_if(cohorts,
                      [this](const auto& cohort) { return cohort->members.empty() && cohort.get() != joining; });
    }

    void finish(Data& over) {
        const auto tween = over.cohort->take(over);
        disown(*tween);
        --live;
        for (auto& follower : tween->followers) join(std::move(follower));
        for (const auto& callback : tween->callbacks) {
            if (!tween->isOrphan()) callback();
        }
    }
};

TweenGroup::TweenGroup() : impl_(std::make_unique<Impl>()) {}
TweenGroup::~TweenGroup() = default;

Tween TweenGroup::to(double seconds, TweenTargets targets) {
    return Tween(impl_->join(std::make_unique<Tween::Data>(std::nullopt, seconds, targets)));
}

Tween TweenGroup::to(std::weak_ptr<const void> record, double seconds, TweenTargets targets) {
    return Tween(impl_->join(std::make_unique<Tween::Data>(std::move(record), seconds, targets)));
}

void TweenGroup::update(double dt) {
    Impl& impl = *impl_;
    // An update called back from an update takes tweens out from under it.
    ++impl.layout;
    for (const auto& cohort : impl.cohorts) {
        ++impl.visits;
        cohort->elapsed += dt;
        // What joined has been set up by now.
        if (cohort.get() == impl.joining) cohort->findNextEnd();
    }
    impl.joining = nullptr;
    impl.startWhenDue();
    impl.moveFields();
    impl.finishEnded();
}

void TweenGroup::release(const double& field) {
    for (const auto& cohort : impl_->cohorts) {
        for (const auto& tween : cohort->members) tween->dropWithFollowers(&field);
    }
    impl_->owners.erase(&field);
}

void TweenGroup::clear() {
    Impl& impl = *impl_;
    impl.waiting.clear();
    impl.moving.clear();
    impl.owners.clear();
    impl.joining = nullptr;
    impl.live = 0;
    ++impl.layout;
    // Last, since what the callbacks hold may call the group as it goes.
    std::exchange(impl.cohorts, {});
}

std::size_t TweenGroup::size() const {
    return impl_->live;
}

std::uint64_t TweenGroup::visits() const {
    return impl_->visits;
}

}  // namespace k7
