#pragma once
#include <string>
#include <vector>

#include "pictures/PictureTour.h"

namespace pictures {

/// The pictures of a tour's shots drawn by two renderers, each in a folder of NAME.png files,
/// compared shot by shot. Where the reference folder also holds the shot's tree dump (NAME.json),
/// a failure names the object each region lies over.
struct TourComparison {
  /// One line per shot: its name, frame and figures ("Level_15-start, frame 3120: 812 pixels
  /// unmatched, 19 in the worst window").
  std::vector<std::string> figures;
  /// One entry per shot that differs or is missing, naming the screen, the frame and the regions.
  std::vector<std::string> failures;

  static TourComparison Run(const PictureTour& tour, const std::string& referenceFolder,
                            const std::string& referenceName, const std::string& otherFolder,
                            const std::string& otherName);
};

}  // namespace pictures
