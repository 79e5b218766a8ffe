#include "engine/ui/UILayout.h"
#include "ui/UITestKit.h"

namespace {
using engine::Rect;
using engine::UIRect;

using uitest::ExpectRect;

class UILayoutTest : public uitest::UIFixture {};

TEST_F(UILayoutTest, AGridPutsSixteenChildrenInFourRowsOfFourCentredInThePage) {
  // A page as wide as the screen: x 0..540, y 180..780.
  UIRect* page = MakeRect(canvas, "Page", {540, 600});
  auto* grid = page->Owner()->Add<engine::UIGridLayout>();
  grid->cellSize = {100, 100};
  grid->cellSpacing = {10, 10};
  grid->columns = 4;
  std::vector<UIRect*> cells;
  for (int i = 0; i < 16; ++i)
    cells.push_back(MakeRect(page->Owner(), "Level" + std::to_string(i + 1), {30, 30}, {7, 7}));
  MakeRect(page->Owner(), "Hidden", {30, 30})->Owner()->SetShown(false);
  app->Frame();
  // The grid is 430 square: 55 in from the sides, 85 down from the top.
  for (int i = 0; i < 16; ++i) {
    int row = i / 4, col = i % 4;
    ExpectRect(cells[i]->ScreenRect(nullptr), {55.0f + 110 * col, 595.0f - 110 * row, 100, 100},
               cells[i]->Owner()->Name());
  }
  // Shown again, the hidden child takes a fifth row and the taller grid is centred again.
  page->Owner()->FindChild("Hidden")->SetShown(true);
  app->Frame();
  ExpectRect(page->Owner()->FindChild("Hidden")->Get<UIRect>()->ScreenRect(nullptr), {55, 210, 100, 100}, "fifth row");
  ExpectRect(cells[0]->ScreenRect(nullptr), {55, 650, 100, 100}, "first cell");
}

TEST_F(UILayoutTest, ARowSharesItsSpaceOrStacksChildrenAsTheyAre) {
  UIRect* row = MakeRect(canvas, "Row", {400, 100});  // x 70..470, y 430..530
  auto* layout = row->Owner()->Add<engine::UIRowLayout>();
  layout->padding = {10, 10, 5, 5};
  layout->spacing = 10;
  std::vector<UIRect*> items;
  for (int i = 0; i < 3; ++i) items.push_back(MakeRect(row->Owner(), "Item" + std::to_string(i), {50, 20}));
  app->Frame();
  for (int i = 0; i < 3; ++i) ExpectRect(items[i]->ScreenRect(nullptr), {80.0f + 130 * i, 435, 120, 90}, "shared row");

  layout->horizontal = false;
  layout->stretchChildren = false;
  for (int i = 0; i < 3; ++i) items[i]->extraSize = {60.0f + 20 * i, 20};
  app->Frame();
  // Stacked from the top (530 - 5), each centred across.
  for (int i = 0; i < 3; ++i) {
    float w = 60.0f + 20 * i;
    ExpectRect(items[i]->ScreenRect(nullptr), {270 - w / 2, 505.0f - 30 * i, w, 20}, "stack");
  }
}

}  // namespace
