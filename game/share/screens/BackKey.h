#pragma once
#include "engine/core/Component.h"

namespace game {

enum class BackKeyScreen { Title, Home, Level };

/// The back key (Android back, Escape on the desktop) does one thing per screen: the title
/// quits, the home screen closes its settings or quits, a level closes its open panel or opens
/// the back panel. The click feedback plays as for the button it stands for.
class BackKey : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  BackKeyScreen screen = BackKeyScreen::Level;

 protected:
  void OnFrame() override;
};

}  // namespace game
