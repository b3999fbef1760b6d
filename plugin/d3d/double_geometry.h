// Plain point and rectangle values in doubles, as the targets and the layer
// drawing pass them around.
#pragma once

namespace lm3 {

struct DoublePoint {
  double x = 0;
  double y = 0;
};

inline bool operator==(const DoublePoint& a, const DoublePoint& b) {
  return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const DoublePoint& a, const DoublePoint& b) { return !(a == b); }

struct DoubleRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

}  // namespace lm3
