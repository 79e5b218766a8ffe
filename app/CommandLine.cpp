/*
 * Turns the argument list into an engine::AppConfig, or stops at the first argument it cannot use
 * and leaves a message in `error`. One pass reads the options from left to right and writes each
 * value into the config once it has parsed; two checks that compare several options run after the
 * pass, on the final values. A repeated option replaces its earlier value, except the
 * frame-and-file options, which add up. After a false return the config may hold part of the
 * command line, so a caller must drop it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "app/FileIdentity.h"
#include "engine/platform/ViewLayout.h"

namespace app {
namespace {

// A whole number is its digits alone: a sign or a blank at either end is refused, not skipped.
bool ParseInt(const std::string& text, long long min, long long& out) {
  // This test comes first because strtoll by itself would skip leading blanks and take a sign.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would refuse a good number.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // Only overflow can set errno here: 9223372036854775808 is refused instead of being clamped to
  // the largest long long. `out` is written on success alone.
  if (errno || *end || v < min) return false;
  out = v;
  return true;
}

bool ParseFrameFile(const std::string& text, engine::AppConfig::FrameFile& out) {
  // The first colon splits the text, so the file name may hold colons itself: "12:a:b.png" gives
  // frame 12 and file "a:b.png".
  size_t colon = text.find(':');
  // "12:" has a frame but no file and is refused here; ":a.png" passes this line and fails in
  // ParseInt, which takes no empty text.
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  long long f;
  // Frames count from 1: a frame 0 would never come, and the run would fail only at its end.
  if (!ParseInt(text.substr(0, colon), 1, f)) return false;
  out.frame = f;
  out.file = text.substr(colon + 1);
  return true;
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Less than this share of the view's width and of its height inside the safe area leaves no
// room for the level bar and a puzzle.
constexpr int LeastSafeShare = 2;

// Refuses insets that leave too little of the fitted view. It needs the final window size as well
// as the insets, so it must not run until every option has been read.
bool CheckSafeArea(const engine::AppConfig& config, const std::string& given, std::string& error) {
  engine::ViewLayout layout =
      engine::FitView(config.width, config.height, config.width, config.height, config.safeArea);
  // Goes below zero when the two opposite insets together are wider than the view, hence a signed
  // type.
  long long clearW = layout.viewW - static_cast<long long>(layout.safe.left + layout.safe.right);
  long long clearH = layout.viewH - static_cast<long long>(layout.safe.top + layout.safe.bottom);
  // Rounds up, so half of an odd size is never short by a pixel: a view 541 wide needs (541 + 1) /
  // 2 = 271 clear.
  long long leastW = (layout.viewW + LeastSafeShare - 1) / LeastSafeShare;
  long long leastH = (layout.viewH + LeastSafeShare - 1) / LeastSafeShare;
  if (clearW >= leastW && clearH >= leastH) return true;
  auto size = [](long long w, long long h) {
    // The comparison above uses the true value; the message shows a negative size as 0.
    return std::to_string(w < 0 ? 0 : w) + "x" + std::to_string(h < 0 ? 0 : h);
  };
  error = "--safe-area " + given + " leaves " + size(clearW, clearH) + " of the " + size(layout.viewW, layout.viewH) +
          " view clear; at least half its width and half its height (" + size(leastW, leastH) + ") must stay clear";
  return false;
}

// Two options on one file would truncate, mix or overwrite each other's bytes (a trace over the
// save it was about to read), so each must name its own.
bool CheckFilesApart(const engine::AppConfig& config, std::string& error) {
  std::vector<std::pair<std::string, std::string>> named;  // the option as given, its file
  auto add = [&](const std::string& option, const std::string& file) {
    // An option without a file takes no part in the comparison.
    if (!file.empty()) named.emplace_back(option, file);
  };
  add("--prefs " + config.prefsFile, config.prefsFile);
  add("--replay " + config.replayFile, config.replayFile);
  add("--record " + config.recordFile, config.recordFile);
  add("--trace " + config.traceFile, config.traceFile);
  // Each entry is added on its own, so "--screenshot 5:a.png --screenshot 9:a.png" is refused like
  // two different options on one file.
  for (const auto& dump : config.dumpTrees)
    add("--dump-tree " + std::to_string(dump.frame) + ":" + dump.file, dump.file);
  for (const auto& shot : config.screenshots)
    add("--screenshot " + std::to_string(shot.frame) + ":" + shot.file, shot.file);
  std::vector<FileIdentity> identities;
  // Identities are worked out once per file, since each one asks the file system, and keep the
  // order of `named`, so one index serves both lists.
  for (const auto& entry : named) identities.push_back(FileIdentity::Of(entry.second));
  // Looks at each pair once and reports the first clash. Identities that cannot be compared equal
  // nothing, so two options may both name /dev/null.
  for (size_t i = 0; i < named.size(); ++i)
    for (size_t j = i + 1; j < named.size(); ++j)
      if (identities[i] == identities[j]) {
        error = named[i].first + " and " + named[j].first + " name one file; each needs a file of its own";
        return false;
      }
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: riddlebox [options]\n"
         "  --headless               no window, no audio device; fixed frame time\n"
         "  --frames N               quit after N frames\n"
         "  --fixed-dt S             frame time in seconds (headless default 1/60)\n"
         "  --window WxH             size of the window in pixels (default 540x960)\n"
         "  --safe-area T,R,B,L      keep the screen's edges clear by these pixels (notches, bars)\n"
         "  --prefs FILE             the preference file (default: the user's data folder)\n"
         "  --goto SCENE             boot as usual, then switch to SCENE (a path, HomeScene, or Level_N)\n"
         "  --replay FILE            feed input from a JSON-lines file\n"
         "  --record FILE            write this run's input in the same format\n"
         "  --trace FILE             write observable effects as JSON lines\n"
         "  --dump-tree FRAME:FILE   write the loaded scenes at FRAME (may be given more than once)\n"
         "  --screenshot FRAME:FILE  write a PNG of the view at FRAME, headless too (more than once too)\n"
         "  --seed N                 seed the random generator\n"
         "  --device-languages L,..  the languages the device asks for, most wanted first (ja-JP,en)\n"
         "  --help                   print this help and exit\n"
         "  --version                print the version and exit\n";
}

// RIDDLEBOX_VERSION is the project() version of the top CMakeLists.txt, the one the package carries.
const char* Version() { return "riddlebox " RIDDLEBOX_VERSION "\n"; }

bool ParseCommandLine(const std::vector<std::string>& args, engine::AppConfig& config, std::string& error) {
  // The text as typed, kept for the message after the loop. Empty means the option was not given,
  // because `value` refuses an empty text.
  std::string safeAreaGiven;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty value ("--prefs ''") is a mistake of the caller's, never a default.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moves `i` on so that the loop does not read the value as an option; whatever comes next is
      // taken, even if it begins with dashes. `a` stays bound to the option, so the messages still
      // name it.
      out = args[++i];
      if (out.empty()) {
        error = a + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") {
      config.headless = true;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      // The comma operator stores the message first and then returns false; the other branches use
      // the same form.
      if (!ParseInt(v, 0, n)) return error = "--frames needs a whole number of at least 0, not '" + v + "'", false;
      config.frames = n;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return false;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      // The tests on the first and last character keep out what strtod would take: leading blanks,
      // signs, "inf" and "nan". A lone "." converts nothing, so `end` still points at it and it is
      // refused. "0.02" passes, "0" and "1.5" do not.
      if (v.empty() || !IsDigitOrPoint(v.front()) || !IsDigitOrPoint(v.back()) || *end || !(s > 0) || s > 1)
        return error = "--fixed-dt needs seconds above 0 and at most 1, not '" + v + "'", false;
      config.fixedDt = s;
    } else if (a == "--window") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long long w, h;
      // A missing side, as in "540x", is an empty text and fails in ParseInt. The upper limit also
      // keeps both numbers within an int for the casts below.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, w) || !ParseInt(v.substr(x + 1), 1, h) || w > 16384 ||
          h > 16384)
        return error = "--window needs WIDTHxHEIGHT in pixels, not '" + v + "'", false;
      config.width = static_cast<int>(w);
      config.height = static_cast<int>(h);
    } else if (a == "--safe-area") {
      if (!value(v)) return false;
      long long edge[4];
      size_t at = 0;
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        // The first three fields end at a comma and the fourth at the end of the text. A fifth
        // value therefore leaves a comma inside the fourth field, which ParseInt refuses.
        size_t comma = k < 3 ? v.find(',', at) : v.size();
        // The order matters: without a comma nothing is cut out, and `edge[k]` is read only once
        // ParseInt has set it.
        ok = comma != std::string::npos && ParseInt(v.substr(at, comma - at), 0, edge[k]) && edge[k] <= 16384;
        at = comma + 1;
      }
      if (!ok) return error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in whole pixels, not '" + v + "'", false;
      config.safeArea = {static_cast<float>(edge[0]), static_cast<float>(edge[1]), static_cast<float>(edge[2]),
                         static_cast<float>(edge[3])};
      safeAreaGiven = v;
    } else if (a == "--prefs") {
      if (!value(config.prefsFile)) return false;
    } else if (a == "--goto") {
      if (!value(config.gotoScene)) return false;
    } else if (a == "--replay") {
      if (!value(config.replayFile)) return false;
    } else if (a == "--record") {
      if (!value(config.recordFile)) return false;
    } else if (a == "--trace") {
      if (!value(config.traceFile)) return false;
    } else if (a == "--dump-tree" || a == "--screenshot") {
      // Both may be given many times: each is written at its own frame.
      engine::AppConfig::FrameFile entry;
      if (!value(v)) return false;
      if (!ParseFrameFile(v, entry))
        return error = a + " needs FRAME:FILE, the frame a whole number from 1, not '" + v + "'", false;
      (a == "--dump-tree" ? config.dumpTrees : config.screenshots).push_back(entry);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInt(v, 0, n)) return error = "--seed needs a whole number of at least 0, not '" + v + "'", false;
      // ParseInt stops at the largest long long, so seeds above 9223372036854775807 cannot be
      // given.
      config.seed = static_cast<uint64_t>(n);
    } else if (a == "--device-languages") {
      if (!value(v)) return false;
      std::vector<std::string> tags;
      // `<=` lets a trailing comma produce one last empty tag, which is refused. For "ja-JP,en" (8
      // characters) the first tag ends at 5 and `at` becomes 6; the second ends at 8, `at` becomes
      // 9 and the loop stops.
      for (size_t at = 0; at <= v.size();) {
        size_t comma = std::min(v.find(',', at), v.size());
        std::string tag = v.substr(at, comma - at);
        bool ok = !tag.empty() && tag.size() <= 35;
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        for (char c : tag) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
        if (!ok)
          return error = "--device-languages needs locale tags such as ja-JP,en separated by commas, not '" + v + "'",
                 false;
        tags.push_back(tag);
        at = comma + 1;
      }
      // Stored only when the whole list is good, replacing any earlier list.
      config.deviceLanguages = tags;
    } else {
      // --help and --version end up here too, unless the caller has answered them before parsing,
      // as the desktop's main does.
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Both depend on more than one option, which may come in any order.
  if (!safeAreaGiven.empty() && !CheckSafeArea(config, safeAreaGiven, error)) return false;
  return CheckFilesApart(config, error);
}

}  // namespace app
