#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace k7 {

// clang-format off
enum class Ease {
    linear, quadin, quadout, cubicin, cubicout, cubicinout, quintout, quintinout, sinein, sineout,
    expoout, backin, backinout, elasticout, elasticinout,
};
// clang-format on

/// The share of the way covered when the share `t` of the time has passed.
double eased(Ease ease, double t);

struct TweenTarget {
    double& field;
    double value;
};
using TweenTargets = std::initializer_list<TweenTarget>;

/// Sets up a tween that was just started. Not to be kept: it is good only until its group next moves.
class Tween {
public:
    struct Data;
    explicit Tween(Data& data) : data_(&data) {}

    /// `Ease::quadout` unless set.
    Tween ease(Ease ease);
    Tween delay(double seconds);
    Tween oncomplete(std::function<void()> callback);
    /// A further tween, of the same record, that joins the group when this one ends; its delay counts from then.
    Tween after(double seconds, TweenTargets targets);

private:
    Data* data_;
};

/// Moves numbers to their targets over time.
///
/// A tween takes its start values when it first runs, and from then on owns its fields: an older tween of the same
/// field runs on without effect on it, stays counted and still calls back. A tween ends exactly on its target.
/// Callbacks may start tweens, which first run at the next `update`, and may `clear` the group.
class TweenGroup {
public:
    TweenGroup();
    ~TweenGroup();

    /// For fields that live as long as the group.
    Tween to(double seconds, TweenTargets targets);
    /// For fields of a record that may go first. The tween then runs out without effect and calls nobody back.
    Tween to(std::weak_ptr<const void> record, double seconds, TweenTargets targets);

    void update(double dt);
    /// Leaves the field where it is; its tweens run on without effect on it.
    void release(const double& field);
    /// Drops every tween, without callbacks.
    void clear();
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// How many times a tween or one of its fields was looked at, over the group's life: the measure of its cost.
    std::uint64_t visits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
