#include "world/paths/wall_reach.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment test strays from the exact geometry by some tens of float
// spacings at the largest coordinate involved (the wall's, or the grid's
// own, up to about 82,000 for the intercepts of its test diagonals): the
// slack is 2^-16 of that coordinate, hundreds of spacings, and a unit more.
constexpr double kLeastScale = 1e5;
constexpr double kSlackPerUnit = 1.0 / 65536.0;

} // namespace

CWallReach::CWallReach(float x1, float y1, float x2, float y2)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2),
      // The order of the arguments matters when one is not a number: this
      // is how the segment test takes the box.
      minX_(std::min(x1, x2)), maxX_(std::max(x1, x2)), minY_(std::min(y1, y2)), maxY_(std::max(y1, y2)) {
    canMeet_ = !std::isnan(minX_) && !std::isnan(maxX_) && !std::isnan(minY_) && !std::isnan(maxY_);
    finite_ = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    if (finite_) {
        const double scale =
            std::max({std::fabs(static_cast<double>(x1)), std::fabs(static_cast<double>(y1)),
                      std::fabs(static_cast<double>(x2)), std::fabs(static_cast<double>(y2)), kLeastScale});
        slack_ = scale * kSlackPerUnit + 1.0;
    }
}

// The extent in v of the part of the segment (u1, v1)-(u2, v2) whose u
// lies from a to b, each way widened by the slack: the same for strips
// (u = x) and bands (u = y). A wall that is not finite, or lies across the
// u axis, is taken by its whole extent in v.
bool CWallReach::SpanAcross(const Axes& axes, double a, double b, double& lo, double& hi) const {
    if (!canMeet_)
        return false;
    const double from = std::max(a - slack_, static_cast<double>(axes.uMin));
    const double to = std::min(b + slack_, static_cast<double>(axes.uMax));
    if (!(from <= to))
        return false;
    if (!finite_ || axes.u1 == axes.u2) {
        lo = axes.vMin;
        hi = axes.vMax;
    } else {
        const double du = static_cast<double>(axes.u2) - axes.u1, dv = static_cast<double>(axes.v2) - axes.v1;
        const double vFrom = axes.v1 + dv * ((from - axes.u1) / du),
                     vTo = axes.v1 + dv * ((to - axes.u1) / du);
        lo = std::min(vFrom, vTo);
        hi = std::max(vFrom, vTo);
    }
    lo -= slack_;
    hi += slack_;
    return true;
}

bool CWallReach::SpanAcrossStrip(double a, double b, double& lo, double& hi) const {
    return SpanAcross({x1_, y1_, x2_, y2_, minX_, maxX_, minY_, maxY_}, a, b, lo, hi);
}

bool CWallReach::SpanAcrossBand(double a, double b, double& lo, double& hi) const {
    return SpanAcross({y1_, x1_, y2_, x2_, minY_, maxY_, minX_, maxX_}, a, b, lo, hi);
}
