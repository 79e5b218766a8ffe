#pragma once
#include <chrono>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIEventDispatcher.h"

namespace engine {

class Camera;
class Component;
class Renderer;
class SceneObject;
class UIButton;
class UICanvas;
class UIClip;
class UIGraphic;
class UILayout;
class UIMotion;
class UIRect;

/// The UI module's shared state: the layout pass, the drawing order and the hit test over
/// every root canvas. Internal to engine/ui; game code goes through the components.
class UISystem {
 public:
  /// The one UI state; the UI module drives it from the frame.
  static UISystem& Get();

  /// A UI component was enabled or disabled: the element lists are rebuilt before next use.
  void Invalidate() { ++_stamp; }

  /// Places every root canvas, lays out every tree and rebuilds the drawing order.
  void LayoutAll();
  /// Lays out one subtree now (the rectangle itself first, when it has a parent rectangle).
  void LayoutSubtree(UIRect& rect);
  /// Draws every root canvas in order, clipping where a UIClip says so.
  void Draw(Renderer& renderer);
  /// Every hit-testable element under a screen point, front to back.
  void HitTestAll(Vec2 screen, std::vector<UIEventDispatcher::Hit>& out);

  /// Puts a root canvas at the screen (or in front of its camera) and sizes its rectangle.
  static void PlaceCanvas(UICanvas& canvas);
  /// The rectangle a root canvas gives its children, in canvas units.
  static Rect CanvasRect(const UICanvas& canvas);
  /// The rectangle children of `parent` are laid out in; false when it is not a UI element.
  static bool ParentLayoutRect(const SceneObject* parent, Rect& out);
  /// The part of `parentRect` (in `parent`'s own space) that lies inside the screen's safe area;
  /// `parentRect` itself when the screen has no insets.
  static Rect SafePart(const SceneObject* parent, const Rect& parentRect);
  /// The root canvas above (or at) an object, or nullptr.
  static UICanvas* RootCanvasOf(const SceneObject* object);

  /// While drawing: the camera of the canvas being drawn. `known` is false outside a draw.
  const Camera* DrawCamera(bool& known) const {
    known = _drawing;
    return _drawCamera;
  }
  /// How the motions above the element being drawn move its screen points (p * scale + move)
  /// and fade it; the identity outside a draw.
  struct ScreenLook {
    /// Screen points are scaled by it ...
    Vec2 scale{1, 1};
    /// ... then moved by it.
    Vec2 move{0, 0};
    /// The opacity multiplied in.
    float alpha = 1;
  };
  const ScreenLook& DrawLook() const { return _drawLook; }

  /// World point to screen point through an event camera (nullptr: the point itself).
  static Vec2 WorldToScreen(const Camera* camera, const Vec3& world);
  /// The world ray of a screen point: a point on it and its direction.
  static void ScreenRay(const Camera* camera, Vec2 screen, Vec3& origin, Vec3& direction);

 private:
  enum Kind : uint8_t {
    KindRect = 1,
    KindGraphic = 2,
    KindLayout = 4,
    KindClip = 8,
    KindCanvas = 16,
    KindMotion = 32,
    KindButton = 64
  };
  struct TypeKind {
    const std::type_info* type;
    uint8_t kinds;
  };
  struct Node {
    SceneObject* object;
    UIRect* rect;
    UIGraphic* graphic;
    int clip;
    unsigned version;  // of the transform when `inverse` was taken; 0 = not yet
    Mat4 inverse;
    int look;    // the nearest motion or button squash above (or at) it; -1 none
    bool ghost;  // an afterimage: drawn, never hit
  };
  // A motion or a button's squash, applied to every node below it.
  struct LookSource {
    UIRect* rect;
    UIMotion* motion;
    UIButton* button;
    int parent;
    bool alphaOnly;  // the element's own picture under scaleChildrenOnly
  };
  struct Clip {
    UIRect* rect;
    int parent;
  };
  struct CanvasSpan {
    UICanvas* canvas;
    float scale;
    size_t firstNode, endNode;
    size_t firstClip, endClip;
    size_t firstLook, endLook;
  };

  uint8_t KindsOf(const Component& c);
  /// `ghost`: the subtree is hidden and drawn only as an afterimage (own flags, no layout).
  void Walk(SceneObject* object, const Rect& parentRect, int clip, int look, bool layout, bool collect, bool isRoot,
            bool ghost);
  bool ShowsAfterimage(SceneObject* hidden);
  void ComputeLooks(const CanvasSpan& span);
  bool ClipContains(int clip, Vec2 screen, const Camera* camera);
  Rect ClipScreenRect(int clip, const Camera* camera);

  std::vector<TypeKind> _kinds;
  std::vector<Node> _nodes;
  std::vector<Node> _previous;
  std::vector<Clip> _clips;
  std::vector<CanvasSpan> _canvases;
  std::vector<int8_t> _clipHit;  // per hit test: -1 unknown, 0 outside, 1 inside
  std::vector<Rect> _clipRects;  // per draw: screen rectangles, nested ones intersected
  std::vector<LookSource> _looks;
  std::vector<ScreenLook> _lookNow;  // per draw, parents composed in
  std::vector<Component*> _scratch;
  std::vector<char> _scratchOn;
  unsigned _stamp = 1;
  unsigned _builtStamp = 0;
  int64_t _builtFrame = -1;
  bool _drawing = false;
  int64_t _framesDrawn = 0;
  // How long a frame may spend making ready the parts that show later.
  static constexpr std::chrono::microseconds PrepareBudget{4000};
  const Camera* _drawCamera = nullptr;
  ScreenLook _drawLook;
};

}  // namespace engine
