#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

enum class BackKeyScreen { Title, Home, Level };

/// The back key (Android back, Escape on the desktop) does one thing per screen: the title
/// quits, the home screen closes its settings or quits, a level closes its open panel or opens
/// the back panel. The click feedback plays as for the button it stands for. A press in the
/// frame a screen comes in was made on the one before, which is leaving: neither takes it.
class BackKey : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  BackKeyScreen screen = BackKeyScreen::Level;

 protected:
  void OnShown() override;
  void OnFrame() override;

 private:
  int64_t _shownAtFrame = -1;
};

}  // namespace game
