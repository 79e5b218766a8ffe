#pragma once
#include <functional>
#include <string>

#include "support/TestApp.h"

namespace test {

/// One screen of the walk, as it shows.
struct WalkedScreen {
  enum class Kind {
    Title,
    Home,
    Settings,
    Languages,
    LevelStart,
    BackPanel,
    QuestionPanel,
    HintPanel,
    Hinted,
    WinPanel
  };
  Kind kind;
  /// For messages: "title", "home settings", "level 3 at its start", "level 3 hint" ...
  std::string name;
  /// The level's number; 0 off the levels.
  int level = 0;
};

/// Walks every screen a player meets, tapping as a player does: the title, home, its settings and
/// the list of languages, then each level of the build at its start, with its back, question and
/// hint panels open in turn, the bar once the hint was seen, and the win panel (reached by
/// skipping). `visit` sees each screen; it may look, and may change what a level shows, as long as
/// the panels' buttons stay where they are. Returns what stopped the walk, or "" when it went all
/// the way.
std::string WalkEveryScreen(TestApp& app, const std::function<void(const WalkedScreen&)>& visit);

}  // namespace test
