/*
 * Lays out, draws and hit-tests the element trees of the root canvases. LayoutAll places each
 * canvas and walks its objects from parent to child, filling flat lists of nodes, clips and looks
 * in which a canvas owns one consecutive span. Draw runs through the nodes forwards, so later
 * elements cover earlier ones; HitTestAll runs backwards, so the topmost hit comes first. Clips
 * and looks name their parent by index, and a parent is stored before its children, so one forward
 * pass can resolve them. HitTestAll rebuilds lists that are out of date, while Draw takes them as
 * they are.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScreenFade.h"

namespace engine {
namespace {

// Rectangles that do not meet give a size of 0, never a negative one: x from 0 to 10 and from 20
// to 30 gives x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SetPoseIfChanged(Transform& t, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  if (t.LocalPosition() != position) t.SetLocalPosition(position);
  if (t.LocalRotation() != rotation) t.SetLocalRotation(rotation);
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

}  // namespace

UISystem& UISystem::Get() {
  static UISystem system;
  return system;
}

Vec2 UISystem::WorldToScreen(const Camera* camera, const Vec3& world) {
  if (!camera) return {world.x, world.y};
  Vec3 s = camera->WorldToScreen(world);
  return {s.x, s.y};
}

// The direction runs from depth 0 to depth 1 and is not normalised. Without a camera, or when the
// camera yields no usable direction, the ray goes straight along z from the screen point.
void UISystem::ScreenRay(const Camera* camera, Vec2 screen, Vec3& origin, Vec3& direction) {
  if (camera) {
    origin = camera->ScreenToWorld({screen.x, screen.y, 0});
    direction = camera->ScreenToWorld({screen.x, screen.y, 1}) - origin;
    if (glm::dot(direction, direction) > 0) return;
  }
  origin = {screen.x, screen.y, 0};
  direction = {0, 0, 1};
}

// The loop goes on to the top of the tree and overwrites its find, so the outermost enabled canvas
// wins.
UICanvas* UISystem::RootCanvasOf(const SceneObject* object) {
  UICanvas* top = nullptr;
  for (const SceneObject* o = object; o; o = o->Parent())
    if (UICanvas* c = o->Get<UICanvas>(); c && c->Enabled()) top = c;
  return top;
}

// In canvas units with the origin at the centre: a 1920 x 1080 screen at scale 2 gives {-480,
// -270, 960, 540}. A scale that is zero, negative or NaN counts as 1.
Rect UISystem::CanvasRect(const UICanvas& canvas) {
  float s = canvas.ScaleFactor();
  if (!(s > 0)) s = 1;
  float w = static_cast<float>(Screen::Width()) / s, h = static_cast<float>(Screen::Height()) / s;
  return {-w / 2, -h / 2, w, h};
}

bool UISystem::ParentLayoutRect(const SceneObject* parent, Rect& out) {
  // Objects without a rectangle pass their parent's through, as the layout pass does.
  for (const SceneObject* o = parent; o; o = o->Parent()) {
    if (UICanvas* c = o->Get<UICanvas>(); c && c->Enabled() && c->IsRootCanvas()) {
      out = CanvasRect(*c);
      return true;
    }
    if (UIRect* r = o->Get<UIRect>()) {
      out = r->LocalRect();
      return true;
    }
  }
  return false;
}

// Projects the corners of the screen's safe area onto the parent's plane and cuts parentRect with
// the box around them in the parent's local space. Without insets or a parent, parentRect comes
// back unchanged.
Rect UISystem::SafePart(const SceneObject* parent, const Rect& parentRect) {
  EdgeInsets in = Screen::SafeArea();
  if (!parent || (in.top <= 0 && in.right <= 0 && in.bottom <= 0 && in.left <= 0)) return parentRect;
  UICanvas* root = RootCanvasOf(parent);
  const Camera* camera = root ? root->PointerCamera() : nullptr;
  const Rect safe = Screen::SafeRect();
  const Transform& t = parent->GetTransform();
  const Mat4& m = t.LocalToWorld();
  // The third column is the parent's z axis in world space. Its length need not be 1, as it
  // cancels out in the division below.
  const Vec3 planePoint(m[3]), normal(m[2]);
  Vec2 lo(INFINITY), hi(-INFINITY);
  const Vec2 corners[4] = {{safe.x, safe.y}, {safe.XMax(), safe.y}, {safe.XMax(), safe.YMax()}, {safe.x, safe.YMax()}};
  for (const Vec2& corner : corners) {
    Vec3 origin, direction;
    ScreenRay(camera, corner, origin, direction);
    float along = glm::dot(normal, direction);
    if (!(std::fabs(along) > 1e-12f)) return parentRect;  // seen edge-on
    Vec3 local = t.ToLocal(origin + direction * (glm::dot(normal, planePoint - origin) / along));
    lo = glm::min(lo, Vec2(local));
    hi = glm::max(hi, Vec2(local));
  }
  Rect r = Intersect(parentRect, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  // Nothing of the parent is safe: an empty rectangle at the nearest safe point.
  if (r.width <= 0) r.x = std::clamp(r.x, lo.x, hi.x);
  // If the parent spans y 200 to 300 and the safe part 0 to 150, the cut leaves y at 200 with
  // height 0, and this moves it to 150.
  if (r.height <= 0) r.y = std::clamp(r.y, lo.y, hi.y);
  return r;
}

// Without a camera the canvas sits at the middle of the screen with pixels as world units; with
// one it sits at canvas.distance in front of it, turned and scaled to match.
void UISystem::PlaceCanvas(UICanvas& canvas) {
  SceneObject* owner = canvas.Owner();
  if (!owner) return;
  float s = canvas.ScaleFactor();
  if (!(s > 0)) s = 1;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  Vec3 position{w / 2, h / 2, 0};
  Quat rotation{1, 0, 0, 0};
  float scale = s;
  if (const Camera* camera = canvas.PointerCamera()) {
    position = camera->ScreenToWorld({w / 2, h / 2, canvas.distance});
    rotation = camera->GetTransform().Rotation();
    scale = camera->UnitsPerPixel() * s;
  }
  Transform& t = owner->GetTransform();
  if (SceneObject* parent = owner->Parent()) {
    const Transform& pt = parent->GetTransform();
    Vec3 ps = pt.WorldScale();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    // Takes the parent's pose out again, so the canvas gets the wanted world pose wherever its
    // object hangs: under a parent of scale 2, a wanted scale of 1 becomes 0.5. An axis on which
    // the parent's scale is 0 is left undivided.
    SetPoseIfChanged(t, pt.ToLocal(position), glm::inverse(pt.Rotation()) * rotation,
                     {div(scale, ps.x), div(scale, ps.y), div(1, ps.z)});
  } else {
    SetPoseIfChanged(t, position, rotation, {scale, scale, 1});
  }
  if (UIRect* rect = owner->Get<UIRect>()) {
    Rect r = CanvasRect(canvas);
    rect->anchorLow = rect->anchorHigh = rect->pivot = {0.5f, 0.5f};
    rect->extraSize = {r.width, r.height};
    // Walk skips ApplyLayout for a root, so its layout state has to be filled in here.
    rect->_parentRect = r;
    rect->_placed = true;
    rect->RememberAnchors();
    rect->_layoutParent = owner->Parent();
  }
}

// The answer depends on the concrete type alone, so the casts run once per type and later calls
// find it in _kinds. Keeping the pointer is fine because type_info objects live until the program
// ends.
uint8_t UISystem::KindsOf(const Component& c) {
  const std::type_info& type = typeid(c);
  for (const TypeKind& k : _kinds)
    if (*k.type == type) return k.kinds;
  uint8_t kinds = 0;
  if (dynamic_cast<const UIRect*>(&c)) kinds |= KindRect;
  if (dynamic_cast<const UIGraphic*>(&c)) kinds |= KindGraphic;
  if (dynamic_cast<const UILayout*>(&c)) kinds |= KindLayout;
  if (dynamic_cast<const UIClip*>(&c)) kinds |= KindClip;
  if (dynamic_cast<const UICanvas*>(&c)) kinds |= KindCanvas;
  if (dynamic_cast<const UIMotion*>(&c)) kinds |= KindMotion;
  if (dynamic_cast<const UIButton*>(&c)) kinds |= KindButton;
  _kinds.push_back({&type, kinds});
  return kinds;
}

// The first enabled motion decides. Its own flag is asked, as the object itself is hidden.
bool UISystem::ShowsAfterimage(SceneObject* hidden) {
  for (int i = 0, n = hidden->ComponentCount(); i < n; ++i) {
    Component* c = hidden->ComponentAt(i);
    if ((KindsOf(*c) & KindMotion) && c->Enabled()) return static_cast<UIMotion*>(c)->ShowsAfterimage();
  }
  return false;
}

// clip and look are indices into _clips and _looks, -1 for none. layout places rectangles, collect
// fills the lists, and ghost marks a hidden subtree drawn only as an afterimage: it is not laid
// out and keeps its last places.
void UISystem::Walk(SceneObject* object, const Rect& parentRect, int clip, int look, bool layout, bool collect,
                    bool isRoot, bool ghost) {
  UIRect* rect = nullptr;
  UILayout* group = nullptr;
  UIMotion* motion = nullptr;
  UIButton* button = nullptr;
  bool clips = false;
  // _scratch is shared by the whole recursion and used as a stack: a call owns the entries from
  // here on and must drop them before it visits the children.
  size_t firstGraphic = _scratch.size();
  for (int i = 0, n = object->ComponentCount(); i < n; ++i) {
    Component* c = object->ComponentAt(i);
    uint8_t kinds = KindsOf(*c);
    if (!kinds) continue;
    if ((kinds & KindRect) && !rect) rect = static_cast<UIRect*>(c);
    // An afterimage is drawn as its parts were when it was hidden: by their own flags.
    bool on = ghost ? c->Enabled() : c->IsEnabledInTree();
    if (kinds & KindMotion) {
      if (on && !motion) motion = static_cast<UIMotion*>(c);
      continue;
    }
    if (kinds & KindGraphic) {
      // A cleared picture still shows while its element pops.
      _scratch.push_back(c);
      _scratchOn.push_back(on);
    }
    if (!on) continue;
    if ((kinds & KindButton) && !button) button = static_cast<UIButton*>(c);
    if ((kinds & KindLayout) && !group) group = static_cast<UILayout*>(c);
    if (kinds & KindClip) clips = true;
  }
  // Must come before LocalRect is read below, since the children are laid out inside the result.
  if (layout && rect && !isRoot && !ghost) rect->ApplyLayout(parentRect);
  int ownLook = look, childLook = look;
  if (collect && rect && (motion || button)) {
    _looks.push_back({rect, motion, button, look, false});
    ownLook = childLook = static_cast<int>(_looks.size()) - 1;
    if (motion && motion->scaleChildrenOnly) {
      // With scaleChildrenOnly the element gets two looks: the children keep the full one above,
      // while its own graphics use this one, which takes over the alpha but neither scale nor
      // offset.
      _looks.push_back({rect, motion, button, look, true});
      ownLook = static_cast<int>(_looks.size()) - 1;
    }
  }
  const bool afterimage = motion && motion->ShowsAfterimage();
  if (collect && rect)
    for (size_t i = firstGraphic; i < _scratch.size(); ++i) {
      bool on = _scratchOn[i] != 0;
      if (on || afterimage)
        _nodes.push_back(
            {object, rect, static_cast<UIGraphic*>(_scratch[i]), clip, 0, Mat4(1.0f), ownLook, ghost || !on});
    }
  // The nodes are already stored at this point, ahead of the children's, which puts an element's
  // own graphics beneath its children.
  _scratch.resize(firstGraphic);
  _scratchOn.resize(firstGraphic);

  Rect here = parentRect;
  if (rect) here = rect->LocalRect();
  if (layout && group && rect && !ghost) {
    group->Arrange(*rect);
  }
  if (collect && clips && rect) {
    // Added after the element's own nodes, so it cuts the children but not the graphics on the
    // same object.
    _clips.push_back({rect, clip});
    clip = static_cast<int>(_clips.size()) - 1;
  }
  for (int i = 0, n = object->ChildCount(); i < n; ++i) {
    SceneObject* child = object->Child(i);
    if (ghost) {
      // Inside an afterimage an ancestor is hidden, so the child's own flag is asked instead of
      // its state in the tree.
      if (child->IsShown()) Walk(child, here, clip, childLook, false, collect, false, true);
    } else if (child->IsShownInTree()) {
      Walk(child, here, clip, childLook, layout, collect, false, false);
    } else if (collect && ShowsAfterimage(child)) {
      Walk(child, here, clip, childLook, false, collect, false, true);
    }
  }
}

void UISystem::LayoutAll() {
  std::vector<UICanvas*> roots = UICanvas::RootCanvases();
  // Between frames the same elements usually come in the same order: keep their inverses.
  bool reuse = _builtStamp == _stamp;
  _previous.clear();
  if (reuse) _previous.swap(_nodes);
  _nodes.clear();
  _clips.clear();
  _looks.clear();
  _canvases.clear();
  for (UICanvas* canvas : roots) {
    PlaceCanvas(*canvas);
    // The three end values are placeholders until Walk has filled the lists.
    CanvasSpan span{canvas, canvas->ScaleFactor(), _nodes.size(), 0, _clips.size(), 0, _looks.size(), 0};
    Walk(canvas->Owner(), CanvasRect(*canvas), -1, -1, true, true, true, false);
    span.endNode = _nodes.size();
    span.endClip = _clips.size();
    span.endLook = _looks.size();
    _canvases.push_back(span);
  }
  if (reuse)
    for (size_t i = 0, n = std::min(_previous.size(), _nodes.size()); i < n; ++i)
      if (_previous[i].graphic == _nodes[i].graphic && _previous[i].object == _nodes[i].object) {
        // Version and inverse belong together: HitTestAll trusts the inverse only while the
        // version equals the transform's.
        _nodes[i].version = _previous[i].version;
        _nodes[i].inverse = _previous[i].inverse;
      }
  _builtStamp = _stamp;
  _builtFrame = Time::FrameCount();
}

// Lays out one element and what is below it without touching the collected lists. The parent
// rectangle comes from the nearest ancestor that has one; if there is none, the one the element
// remembers is used.
void UISystem::LayoutSubtree(UIRect& rect) {
  SceneObject* owner = rect.Owner();
  if (!owner) return;
  UICanvas* canvas = owner->Get<UICanvas>();
  bool isRoot = canvas && canvas->IsRootCanvas();
  Rect parent = rect.ParentRect();
  if (isRoot) {
    PlaceCanvas(*canvas);
    parent = CanvasRect(*canvas);
  } else if (!ParentLayoutRect(owner->Parent(), parent)) {
    parent = rect.ParentRect();
  }
  Walk(owner, parent, -1, -1, true, false, isRoot, false);
}

// Reads the parent's finished entry in _clipRects, so clips must be worked out in ascending order,
// as Draw does.
Rect UISystem::ClipScreenRect(int clip, const Camera* camera) {
  Rect r = _clips[clip].rect->ScreenRect(camera);
  if (_clips[clip].parent >= 0) r = Intersect(r, _clipRects[_clips[clip].parent]);
  return r;
}

// _clipHit holds -1 for unknown, 0 for outside and 1 for inside, so elements under the same clip
// share one test. It holds for a single screen point, which is why HitTestAll resets it on each
// call.
bool UISystem::ClipContains(int clip, Vec2 screen, const Camera* camera) {
  int8_t& state = _clipHit[clip];
  if (state < 0) {
    bool inside = _clips[clip].rect->ScreenRect(camera).Contains(screen);
    if (inside && _clips[clip].parent >= 0) inside = ClipContains(_clips[clip].parent, screen, camera);
    state = inside ? 1 : 0;
  }
  return state == 1;
}

void UISystem::ComputeLooks(const CanvasSpan& span) {
  const int64_t frame = Time::FrameCount();
  for (size_t i = span.firstLook; i < span.endLook; ++i) {
    const LookSource& source = _looks[i];
    MotionLook m;
    if (source.motion) {
      m = source.motion->Look();
      source.motion->MarkDrawn(frame);
    }
    float scale = m.scale * (source.button ? source.button->DrawScale() : 1.0f);
    ScreenLook local;
    local.alpha = m.alpha;
    if (!source.alphaOnly && (scale != 1 || m.offset != Vec2(0, 0))) {
      // About the element's centre on screen, before anything above it moves it.
      Rect r = source.rect->ScreenRect(_drawCamera);
      Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
      local.scale = Vec2(scale);
      // A look maps a point p to p * scale + move. With the centre at 100 and scale 0.5, move is
      // 50: 100 stays at 100 and 80 goes to 90. The motion's offset is multiplied by the canvas
      // scale to match screen pixels.
      local.move = centre * (1 - scale) + m.offset * span.scale;
    }
    ScreenLook& out = _lookNow[i];
    if (source.parent < 0) {
      out = local;
      continue;
    }
    const ScreenLook& up = _lookNow[source.parent];
    out.scale = up.scale * local.scale;
    // Applies the local look first and then the parent's: scale 0.5, move 50 under scale 2, move
    // 10 gives scale 1, move 110.
    out.move = up.scale * local.move + up.move;
    out.alpha = up.alpha * local.alpha;
  }
}

void UISystem::Draw(Renderer& renderer) {
  _drawing = true;
  // Parts not seen yet (an Appear still waiting) are made ready a few at a time, from the second
  // frame on: the first frame of the game comes sooner, and no later one takes long for it.
  const bool prepare = _framesDrawn++ > 0;
  const auto prepareEnd = std::chrono::steady_clock::now() + PrepareBudget;
  bool prepared = false;
  _clipRects.assign(_clips.size(), Rect{});
  _lookNow.assign(_looks.size(), ScreenLook{});
  int current = -1;
  for (const CanvasSpan& span : _canvases) {
    _drawCamera = span.canvas->PointerCamera();
    for (size_t c = span.firstClip; c < span.endClip; ++c)
      _clipRects[c] = ClipScreenRect(static_cast<int>(c), _drawCamera);
    ComputeLooks(span);
    for (size_t i = span.firstNode; i < span.endNode; ++i) {
      const Node& node = _nodes[i];
      // Clip indices run on across canvases, so an equal index means the same clip and the
      // renderer needs telling only at a change.
      if (node.clip != current) {
        current = node.clip;
        renderer.SetClip(current >= 0 ? &_clipRects[current] : nullptr);
      }
      _drawLook = node.look >= 0 ? _lookNow[node.look] : ScreenLook{};
      node.graphic->Draw(renderer, span.scale);
      // The first invisible part of a frame is prepared even if the budget is already spent;
      // others follow only while time is left.
      if (prepare && _drawLook.alpha <= 0 && (!prepared || std::chrono::steady_clock::now() < prepareEnd)) {
        // Made at the size it settles at, not the size its motion starts from.
        _drawLook = ScreenLook{};
        node.graphic->Prepare(renderer, span.scale);
        prepared = true;
      }
    }
  }
  if (current >= 0) renderer.SetClip(nullptr);
  // Comes after the last canvas and with the clip lifted, so the wash covers the whole view.
  Color fade = UIScreenFade::Now();
  if (fade.a > 0) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vec2 view[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    renderer.FillQuad(view, fade);
  }
  _drawLook = ScreenLook{};
  _drawCamera = nullptr;
  _drawing = false;
}

void UISystem::HitTestAll(Vec2 screen, std::vector<UIEventDispatcher::Hit>& out) {
  out.clear();
  // The lists must match both the current stamp and this frame; otherwise they are built anew
  // before testing.
  if (_builtStamp != _stamp || _builtFrame != Time::FrameCount()) LayoutAll();
  _clipHit.assign(_clips.size(), -1);
  for (size_t s = _canvases.size(); s-- > 0;) {
    const CanvasSpan& span = _canvases[s];
    const Camera* camera = span.canvas->PointerCamera();
    Vec3 origin, direction;
    ScreenRay(camera, screen, origin, direction);
    const Vec4 o(origin, 1), d(direction, 0);
    for (size_t i = span.endNode; i-- > span.firstNode;) {
      Node& node = _nodes[i];
      if (!node.graphic->hitTest || node.ghost) continue;
      const Transform& t = node.object->GetTransform();
      unsigned version = t.Version();
      // The matrix is inverted again only after the transform's version has changed, as this loop
      // meets many elements that stand still.
      if (version != node.version) {
        node.inverse = glm::inverse(t.LocalToWorld());
        node.version = version;
      }
      // The ray in the element's own space meets its plane at z = 0.
      Vec4 lo = node.inverse * o, ld = node.inverse * d;
      // A plane seen edge-on has no single meeting point. Written as a negated test, it also skips
      // a NaN, which a matrix without an inverse can produce.
      if (!(std::fabs(ld.z) > 1e-12f)) continue;
      // Solves lo.z + k * ld.z = 0: with lo.z -10 and ld.z 2, k is 5.
      float k = -lo.z / ld.z;
      Vec2 p(lo.x + k * ld.x, lo.y + k * ld.y);
      if (!node.rect->LocalRect().Contains(p)) continue;
      if (node.clip >= 0 && !ClipContains(node.clip, screen, camera)) continue;
      out.push_back({node.graphic, node.object});
    }
  }
}

}  // namespace engine
