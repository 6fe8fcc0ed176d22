#pragma once
// What the chest room gave: the wardrobe item won, if any.
struct ThemeResponse {
  /// Wardrobe page of the item won, or -1.
  int pageIndex = -1;
  /// The item on that page, or -1.
  int itemIndex = -1;
  bool isWonTheme = false;
};
