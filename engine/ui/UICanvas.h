#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class TypeInfo;

enum class CanvasSpace { Screen, Camera };
/// How a canvas scales its design size to the screen: Blend matches width and height by
/// heightWeight; Fit shows the whole design size as large as fits inside the view's safe area,
/// so that the canvas reaches past it on one axis on any screen of another shape.
enum class CanvasScale { Blend, Fit };

/// The root of a UI tree. It scales its design size to the screen (by `scale`); its rectangle
/// is the whole view; on a screen-overlay canvas world units are screen pixels.
class UICanvas : public Component {
 public:
  static void Describe(TypeInfo& type);

  /// Over the screen, or on a plane in front of `camera`.
  CanvasSpace space = CanvasSpace::Screen;
  Ref<Camera> camera;   ///< for Camera mode: the camera that draws it and maps events
  float distance = 10;  ///< Camera mode: distance of the canvas plane from the camera
  /// The size its content is laid out for, in canvas units.
  Vec2 designSize{540, 960};
  /// How the design size is scaled to the screen.
  CanvasScale scale = CanvasScale::Blend;
  float heightWeight = 0.5f;  ///< Blend: 0 matches width, 1 matches height
  /// Higher canvases draw later, over lower ones.
  int drawOrder = 0;

  /// Screen pixels per canvas unit now.
  float ScaleFactor() const;
  /// nullptr for screen-overlay canvases.
  const Camera* PointerCamera() const;
  /// Root canvases of the loaded scenes and persistent objects in drawing order.
  static std::vector<UICanvas*> RootCanvases();
  /// Lays out every canvas now.
  static void LayoutAll();
  /// No canvas above it: it is placed and drawn on its own.
  bool IsRootCanvas() const;

  void Report(ObjectReport& report) const override;

 protected:
  void OnCreate() override;
  void OnShown() override;
  void OnHidden() override;
};

}  // namespace engine
