/*
 * Pairs the two pictures of each shot by file name and turns what it finds into lines of text,
 * without stopping at the first bad shot. A missing picture or unequal sizes give only a failure;
 * other shots give a figures line, plus a failure when the diff is not the same. For each
 * differing region, the tree dump beside the reference picture is searched for the object under
 * it.
 */
#include "pictures/TourComparison.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "pictures/PictureDiff.h"
#include "render/Png.h"

namespace pictures {
namespace {
using Json = nlohmann::json;

// The smallest shown object of a tree dump whose rectangle holds the middle of `region`: what a
// developer looks at first. Empty without a dump.
std::string ObjectAt(const std::string& dumpFile, const PictureRegion& region) {
  std::ifstream in(dumpFile);
  if (!in) return "";
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error gives a discarded value, so a damaged dump costs only the
  // object's name and not the comparison.
  const Json dump = Json::parse(text.str(), nullptr, false);
  if (dump.is_discarded()) return "";
  const float cx = region.x + region.width / 2.0f, cy = region.y + region.height / 2.0f;
  std::string best;
  float bestArea = 0;
  auto walk = [&](const Json& objects, auto& self) -> void {
    for (const Json& o : objects) {
      // Skips the whole subtree, since the recursion below is passed over too; an object without
      // the flag counts as hidden.
      if (!o.value("activeInHierarchy", false)) continue;
      const Json rect = o.value("rect", Json());
      if (rect.is_array() && rect.size() == 4) {
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        // A 20x10 button (200) replaces the 100x100 panel (10000) around it. On equal areas the
        // strict comparison keeps the one met first, so a parent wins over a child that fills it.
        if (cx >= x && cx <= x + w && cy >= y && cy <= y + h && (best.empty() || w * h < bestArea)) {
          best = o.value("path", "");
          bestArea = w * h;
        }
      }
      // Runs even when this object's rectangle misses the point, because a child may lie outside
      // its parent.
      self(o.value("children", Json::array()), self);
    }
  };
  for (const Json& scene : dump.value("scenes", Json::array())) walk(scene.value("objects", Json::array()), walk);
  return best;
}

}  // namespace

TourComparison TourComparison::Run(const PictureTour& tour, const std::string& referenceFolder,
                                   const std::string& referenceName, const std::string& otherFolder,
                                   const std::string& otherName) {
  TourComparison out;
  for (const Shot& shot : tour.shots) {
    const std::string what = shot.screen + " (" + shot.moment + ", frame " + std::to_string(shot.frame) + ")";
    rendertest::Png a, b;
    if (!a.Load(referenceFolder + "/" + shot.Name() + ".png") || !b.Load(otherFolder + "/" + shot.Name() + ".png")) {
      // A nonzero width is taken to mean the reference loaded, so the other is missing; when both
      // are missing, the reference is named.
      out.failures.push_back(what + ": no picture from " + (a.Width() ? otherName : referenceName));
      continue;
    }
    // The diff takes one width and height for both pixel buffers, so unequal sizes must end here.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
      out.failures.push_back(what + ": " + referenceName + " drew " + std::to_string(a.Width()) + "x" +
                             std::to_string(a.Height()) + ", " + otherName + " " + std::to_string(b.Width()) + "x" +
                             std::to_string(b.Height()));
      continue;
    }
    PictureDiff diff = PictureDiff::Compare(a.Width(), a.Height(), a.Rgba(), b.Rgba());
    out.figures.push_back(shot.Name() + ", frame " + std::to_string(shot.frame) + ": " +
                          std::to_string(diff.Unmatched()) + " pixels unmatched, " +
                          std::to_string(diff.WorstWindow()) + " in the worst window");
    if (diff.Same()) continue;
    std::string line = what + ": " + referenceName + " and " + otherName + " differ; " + diff.Describe();
    for (const PictureRegion& r : diff.Regions()) {
      const std::string object = ObjectAt(referenceFolder + "/" + shot.Name() + ".json", r);
      if (!object.empty())
        line += "\n  [" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
                std::to_string(r.height) + "] is over " + object;
    }
    out.failures.push_back(line);
  }
  return out;
}

}  // namespace pictures
