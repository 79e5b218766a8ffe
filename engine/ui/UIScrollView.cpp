/*
 * Scrolls a content rectangle under a viewport, by dragging, by gliding after release and by
 * springing back from beyond an end. Bounds and pointer positions are taken in the space of the
 * content's parent, where the content's offset lives, so they can be added and compared directly.
 * Pointer events set the position during a drag; OnLateFrame measures the speed of that movement
 * and, once the drag is over, carries on from it. The previous position ties the two together, so
 * code that jumps the content must update it too.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Critically damped spring towards `target`; `velocity` carries over between frames.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never past the target
    out = target;
    velocity = 0;
  }
  return out;
}

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result stays below the view's size. With a view of 200, a stretch of 100 shows as about
  // 43.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Speeds below this (content units per second) count as at rest.
constexpr float RestSpeed = 1;

}  // namespace

void UIScrollView::Describe(TypeInfo& type) {
  type.Field("content", &UIScrollView::content)
      .Field("viewport", &UIScrollView::viewport)
      .Field("horizontal", &UIScrollView::horizontal)
      .Field("vertical", &UIScrollView::vertical)
      .Field("glide", &UIScrollView::glide)
      .Field("keptPerSecond", &UIScrollView::keptPerSecond)
      .Field("springTime", &UIScrollView::springTime);
}

bool UIScrollView::GetBounds(Bounds& c, Bounds& v) const {
  UIRect* contentRect = content.Get();
  // Without a viewport of its own, the scroll view's rectangle serves as the view.
  UIRect* view = viewport ? viewport.Get() : Get<UIRect>();
  if (!contentRect || !view) return false;
  const SceneObject* parent = contentRect->Owner()->Parent();
  auto toParent = [&](const Vec3& world) {
    Vec3 p = parent ? parent->GetTransform().ToLocal(world) : world;
    return Vec2(p.x, p.y);
  };
  // Takes in all four corners, so a turned or scaled rectangle still gets an upright box.
  auto bound = [&](const UIRect& r, Bounds& out) {
    Vec3 corners[4];
    r.WorldCorners(corners);
    out.min = out.max = toParent(corners[0]);
    for (int i = 1; i < 4; ++i) {
      Vec2 p = toParent(corners[i]);
      out.min = glm::min(out.min, p);
      out.max = glm::max(out.max, p);
    }
  };
  bound(*contentRect, c);
  bound(*view, v);
  // Content smaller than the view rests at the view's left (or top) end.
  if (c.max.x - c.min.x < v.max.x - v.min.x) c.max.x = c.min.x + (v.max.x - v.min.x);
  // y grows upwards, so the missing height is added below. Content 60 tall in a view of 100 counts
  // as 100, and the only position within bounds has the two tops level.
  if (c.max.y - c.min.y < v.max.y - v.min.y) c.min.y = c.max.y - (v.max.y - v.min.y);
  return true;
}

Vec2 UIScrollView::OutOfBounds(Vec2 delta) const {
  Bounds c, v;
  Vec2 offset(0, 0);
  if (!GetBounds(c, v)) return offset;
  // Tries the move on the bounds alone; the content stays put. The result is what must be added to
  // bring it back, and 0 on an axis that does not scroll.
  c.min += delta;
  c.max += delta;
  if (horizontal) {
    if (c.min.x > v.min.x)
      offset.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x)
      offset.x = v.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < v.max.y)
      offset.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y)
      offset.y = v.min.y - c.min.y;
  }
  return offset;
}

bool UIScrollView::PointerInContentSpace(Vec2 screen, Vec2& out) const {
  UIRect* contentRect = content.Get();
  UIRect* view = viewport ? viewport.Get() : Get<UIRect>();
  if (!contentRect) return false;
  // Projects onto the view rather than the content, and measures in the parent's space. Neither
  // moves with the content, so dragging does not disturb its own measurements.
  const UIRect* plane = view ? view : contentRect;
  Vec3 world;
  if (!plane->ProjectScreenPoint(screen, plane->PointerCamera(), world)) return false;
  const SceneObject* parent = contentRect->Owner()->Parent();
  Vec3 p = parent ? parent->GetTransform().ToLocal(world) : world;
  out = {p.x, p.y};
  return true;
}

void UIScrollView::MoveContent(Vec2 position) {
  UIRect* contentRect = content.Get();
  if (!contentRect) return;
  Vec2 now = contentRect->Offset();
  // A locked axis keeps its present value, whatever the caller asks for.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) contentRect->SetOffset(position);
}

float UIScrollView::ScrollFraction() const {
  Bounds c, v;
  if (!GetBounds(c, v)) return 0;
  float range = (c.max.x - c.min.x) - (v.max.x - v.min.x);
  if (range <= 0) return 0;
  // Content 500 wide in a view of 200 has 300 to scroll; with its left edge 75 beyond the view's,
  // the fraction is 0.25. The clamp covers content pulled past an end.
  return std::clamp((v.min.x - c.min.x) / range, 0.0f, 1.0f);
}

void UIScrollView::SetScrollFraction(float value) {
  Bounds c, v;
  if (!GetBounds(c, v)) return;
  float range = std::max(0.0f, (c.max.x - c.min.x) - (v.max.x - v.min.x));
  // The inverse of ScrollFraction: 0.25 of a range of 300 puts the content's left edge 75 to the
  // left of the view's.
  float left = v.min.x - std::clamp(value, 0.0f, 1.0f) * range;
  Vec2 p = content->Offset();
  p.x += left - c.min.x;
  content->SetOffset(p);
  // Keeps a jump made during a drag from being measured as speed by the next OnLateFrame.
  _prevPosition = p;
}

unsigned UIScrollView::PointerEventsTaken() const {
  return Bit(PointerEventType::DragStart) | Bit(PointerEventType::Drag) | Bit(PointerEventType::DragEnd);
}

void UIScrollView::OnPointerEvent(PointerEventType type, PointerEvent& event) {
  if (!content) return;
  switch (type) {
    case PointerEventType::DragStart: {
      Vec2 local;
      // If the pointer misses the plane no drag begins, and the Drag events that follow are
      // ignored.
      if (!PointerInContentSpace(event.position, local)) return;
      _dragging = true;
      // Grabbing gliding content stops it.
      _velocity = {0, 0};
      _dragStartPointer = local;
      _dragStartContent = content->Offset();
      _lastPointer = event.position;
      break;
    }
    case PointerEventType::Drag: {
      Vec2 local;
      if (!_dragging || !PointerInContentSpace(event.position, local)) return;
      _lastPointer = event.position;
      // Counted from the start of the drag, not from the last event, so errors do not add up and
      // the content returns when the pointer does.
      Vec2 position = _dragStartContent + (local - _dragStartPointer);
      Vec2 offset = OutOfBounds(position - content->Offset());
      // Puts the content exactly on the end it passed; the lines below then let it out again by
      // the softened distance. Dragged 100 past the left end of a view of 200, it shows about 43.
      position += offset;
      Bounds c, v;
      // The result can go unchecked: the offset is nonzero only when the same call has just
      // succeeded in OutOfBounds.
      GetBounds(c, v);
      if (offset.x != 0) position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
      if (offset.y != 0) position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
      MoveContent(position);
      break;
    }
    case PointerEventType::DragEnd:
      // The velocity is kept, and OnLateFrame glides on with it.
      _dragging = false;
      break;
    default:
      break;
  }
}

void UIScrollView::OnLateFrame() {
  UIRect* contentRect = content.Get();
  float dt = Time::FrameTime();
  // Also guards the division by `dt` that measures the speed.
  if (!contentRect || dt <= 0) return;
  Vec2 position = contentRect->Offset();
  Vec2 offset = OutOfBounds({0, 0});
  // Rounding in the bounds leaves tiny offsets; they are no reason to move.
  for (int a = 0; a < 2; ++a)
    if (std::fabs(offset[a]) < 1e-3f) offset[a] = 0;
  if (!_dragging && (offset != Vec2(0, 0) || _velocity != Vec2(0, 0))) {
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
      if (!axes[a]) {
        _velocity[a] = 0;
        continue;
      }
      // Beyond an end the spring takes over from gliding and inherits its speed, so the change is
      // smooth.
      if (offset[a] != 0) {
        float speed = _velocity[a];
        position[a] = SpringTowards(position[a], position[a] + offset[a], speed, springTime, dt);
        // The spring keeps its own speed until it arrives; then it settles exactly on the end.
        float left = OutOfBounds(position - contentRect->Offset())[a];
        if (std::fabs(speed) < RestSpeed && std::fabs(left) < 0.01f) {
          position[a] += left;
          speed = 0;
        }
        _velocity[a] = speed;
      } else if (glide) {
        // Raising to the power of `dt` makes the slowing independent of the frame rate: with 0.25
        // kept per second, half a second leaves half the speed.
        _velocity[a] *= std::pow(keptPerSecond, dt);
        if (std::fabs(_velocity[a]) < RestSpeed) _velocity[a] = 0;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0;
      }
    }
    MoveContent(position);
  }
  if (_dragging && glide) {
    Vec2 now = contentRect->Offset();
    Vec2 measured = (now - _prevPosition) / dt;
    // Blends in the newest speed to even out jerky input. A frame of 0.02 s counts for a fifth;
    // one of 0.1 s or more replaces the old value.
    _velocity = glm::mix(_velocity, measured, std::min(1.0f, dt * 10));
  }
  // Stored every frame, dragging or not, so a new drag measures its first step from the latest
  // position.
  _prevPosition = contentRect->Offset();
}

}  // namespace engine
