#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/ViewLayout.h"

namespace engine {

class Renderer;

/// What the frame needs of a platform: events, a clock, somewhere to draw, a way to wait.
/// The SDL backend has a window; the headless one has none and a clock advanced by hand.
class Backend {
 public:
  virtual ~Backend() = default;
  /// False, with a message for the player, when the platform cannot start (no display).
  virtual bool Init(int width, int height, std::string& error) = 0;
  virtual void Shutdown() = 0;
  /// Appends the platform's events of this frame, in the engine's terms.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  /// Seconds since some fixed start.
  virtual double Now() = 0;
  /// Advances a hand-driven clock (headless); real clocks ignore it.
  virtual void AdvanceClock(double seconds) {}
  /// Where the frame draws; nullptr when nothing is drawn.
  virtual Renderer* GetRenderer() = 0;
  /// Size of the game view in pixels.
  virtual int ViewWidth() const { return _layout.viewW; }
  virtual int ViewHeight() const { return _layout.viewH; }
  /// Where the view sits on the screen, as of this frame's events.
  const ViewLayout& Layout() const { return _layout; }
  /// Space to keep clear at each edge of the screen, in its pixels: what the platform reports
  /// (a phone's cutouts and system bars, a page's safe-area insets) or --safe-area. May be
  /// called before Init and at any time after; the view's safe area follows from the next
  /// frame's events on (with a resize event when it changed).
  void SetScreenInsets(const EdgeInsets& insets) { _screenInsets = insets; }
  const EdgeInsets& ScreenInsets() const { return _screenInsets; }
  /// Waits until the next frame is due (a timer, not the display); headless does not wait.
  virtual void WaitNextFrame(double frameStart, double period) {}
  virtual bool IsHeadless() const = 0;
  virtual void SetFullscreen(bool on) {}
  virtual bool IsFullscreen() const { return false; }
  /// Folder for the user's data (preferences); empty when there is none.
  virtual std::string UserDataFolder() { return ""; }
  /// The languages the device asks for, most wanted first, as locale tags (DeviceLanguages);
  /// none headless, so that a run does not depend on the machine it runs on.
  virtual std::vector<std::string> PreferredLanguages() { return {}; }

 protected:
  /// Takes a new layout: the Screen's size, density and safe area follow it. True when the
  /// view changed (its size or its safe area).
  bool ApplyLayout(const ViewLayout& layout);

  ViewLayout _layout;
  EdgeInsets _screenInsets;
};

std::unique_ptr<Backend> CreateHeadlessBackend(bool withRenderer);
/// The desktop window backend (SDL); nullptr when the build has none.
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace engine
