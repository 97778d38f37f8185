// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The character bar: a learner's own set of extra characters, typed into a foreign-language
// field by clicking the buttons of a small floating window. Here: the definition as the card
// file keeps it, the working copy the definition dialog edits (insertion, deletion, presets and
// the 16-row preview), what "OK" stores, the place of the bar, and the sizes of both windows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vocanto {

class Global;
class Messages;

// Codes are characters in the code page of the foreign-language font.
using BarCodes = std::vector<std::uint8_t>;

inline constexpr std::size_t kBarCapacity = 128;
// Only this much of a stored definition is read.
inline constexpr std::size_t kBarDefinitionReadLimit = 699;
// What a code the definition announces but does not hold becomes: a blank in the bar, code 0 in
// the definition dialog.
inline constexpr std::uint8_t kBarMissingCode = 32;
inline constexpr std::uint8_t kDialogMissingCode = 0;
// The rows of the preview, and the rows of the bar's columns.
inline constexpr int kBarRows = 16;

// The character sets the presets need in the foreign-language font.
inline constexpr std::uint8_t kCyrillicCharSet = 204;
inline constexpr std::uint8_t kGreekCharSet = 161;

// The stored form "count,code,code,..." (decimal) read back: the first field is the count and
// the next `count` fields the codes. A count above 128 keeps the first 128 codes; a negative or
// unreadable count gives an empty bar; a code field that is absent, empty or holds no number
// gives `missingCode`; a number outside 0..255 keeps its low 8 bits. Text after the first 699
// characters is not read.
BarCodes ParseBarDefinition(std::string_view definition, std::uint8_t missingCode);
// The stored form of a bar: the count, then "," and each code, all decimal.
std::string WriteBarDefinition(std::span<const std::uint8_t> codes);

// "OK" of the definition dialog: the definition, the bar switched on only when it holds a
// character and "Show Character Bar" is ticked, and the card file changed flag.
void StoreBarDefinition(Global& global, std::span<const std::uint8_t> codes, bool showTicked);

// A move of a bar window by the learner: the offsets of its top-left corner from its dialog's,
// and the card file changed flag.
void RememberBarPosition(Global& global, int barLeft, int barTop, int dialogLeft, int dialogTop);
// The offsets of a card file whose bar the learner never moved: 0, 0.
bool BarNeverMoved(const Global& global);

enum class BarPreset { russian, greek };
// Russian: the 64 codes 192..255 (А..я in Windows-1251); Greek: the 62 codes 193..254.
BarCodes PresetCodes(BarPreset preset);
// The warning shown when the foreign-language font has not the preset's character set.
std::string PresetWarning(BarPreset preset);

// The definition dialog's working copy: the characters, the current position (0..count, count
// meaning after the last), the first character the preview shows (top) and the position's row
// in the preview (0..15).
class BarWorkingCopy {
 public:
  explicit BarWorkingCopy(BarCodes codes = {});

  const BarCodes& Codes() const { return codes_; }
  int Count() const { return static_cast<int>(codes_.size()); }
  int Position() const { return position_; }
  int Top() const { return top_; }
  int Row() const { return row_; }
  // The scroll bar runs from 1 to this (count + 1); scroll position p is position p - 1.
  int ScrollMaximum() const { return Count() + 1; }
  // The characters of the preview, from the top one on: at most 16.
  std::span<const std::uint8_t> PreviewCodes() const;

  // A click on a table cell: the code goes in at the position, which moves past it. A full bar
  // drops its last character instead of growing (so a code put at the end of a full bar is not
  // kept). The bar is switched on at once, whatever the dialog's end.
  void InsertBarCharacter(Global& global, std::uint8_t code);
  // "Delete": the character at the position, or the last one when the position is after it.
  void Delete();
  // "Clear": nothing left.
  void Clear();
  // "Russian", "Greek": the preset when the foreign-language font has the preset's character
  // set; otherwise the warning, and nothing changes. True when the preset was loaded.
  bool LoadPreset(BarPreset preset, std::uint8_t fontCharSet, Messages& messages);
  // The scroll bar moved to `scrollPosition`: the position follows, and the preview with it.
  void ScrollTo(int scrollPosition);
  // Scrolls the preview so that it shows the position.
  void KeepPositionVisible();

 private:
  void keepRowInPreview();

  BarCodes codes_;
  int position_ = 0;
  int top_ = 0;
  int row_ = 0;
};

// Sizes, in pixels of a screen with `dpiY` dots per inch vertically: the cell size d of both
// windows (12 points) and the height of the bar font (8 points, negative: a character height).
int BarCellSize(int dpiY);
int BarFontHeight(int dpiY);

// What the windows' frames measure: the dialog frame, the thin border and the caption.
struct WindowMetrics {
  int dialogFrameWidth = 3;
  int dialogFrameHeight = 3;
  int borderWidth = 1;
  int borderHeight = 1;
  int captionHeight = 19;
};

struct BarRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const BarRect&, const BarRect&) = default;
};

// The bar window with `count` characters: a button per character in columns of 16 (filled top
// to bottom, left to right), the strip button below them, and the window's size with its frame.
struct BarLayout {
  int columns = 0;
  std::vector<BarRect> buttons;  // in client coordinates, one per character
  BarRect strip;
  int clientWidth = 0, clientHeight = 0;
  int windowWidth = 0, windowHeight = 0;
};
BarLayout LayOutBar(int count, int cellSize, const WindowMetrics& metrics);

// The controls of the definition dialog placed in its column, top to bottom.
enum class DefinitionControl {
  showCheckBox,
  deleteButton,
  clearButton,
  presetsText,
  russian,
  greek,
  ok,
  cancel
};

// The definition dialog: the 16 x 16 table at (20, 20), the preview beside it, the scroll bar,
// the column of controls and the window's size.
struct DefinitionLayout {
  BarRect table;
  BarRect preview;
  BarRect scrollBar;
  int controlsLeft = 0;
  int windowWidth = 0, windowHeight = 0;

  // The top of a control `height` pixels high.
  int ControlTop(DefinitionControl control, int height) const;
};
DefinitionLayout LayOutDefinitionDialog(int cellSize, const WindowMetrics& metrics,
                                        int scrollBarWidth, int okWidth);

// Kept safe: where a bar the learner never moved opens, so that it covers no field of its dialog
// (the offsets 0, 0 would put it over the first label and the fields' beginnings): beside the
// dialog's frame, right of it where the screen has room, else left of it, its top level with
// the foreign-language field's top (moved up as far as it must to stay on the screen); where
// neither side has room, under the dialog, else above it; on a screen without room anywhere,
// at its right edge. All in screen pixels.
BarRect PlaceUnmovedBar(const BarRect& dialog, int barWidth, int barHeight, int fieldTop,
                        const BarRect& screen);

// A cell of the table; its character is the code 16 x row + column.
struct TableCell {
  int row = 0;
  int column = 0;
  std::uint8_t code() const { return static_cast<std::uint8_t>(16 * row + column); }
  friend bool operator==(const TableCell&, const TableCell&) = default;
};
// The table's cell under a point of the dialog's client area, if any.
std::optional<TableCell> TableCellAt(const DefinitionLayout& layout, int cellSize,
                                     const WindowMetrics& metrics, int x, int y);
// A cell's rectangle; the table's lines run along its left and top edges.
BarRect TableCellRect(const DefinitionLayout& layout, int cellSize, const WindowMetrics& metrics,
                      TableCell cell);
// The preview's cell in row 0..15, in the preview's own coordinates; the lines between the cells
// run along their top edges.
BarRect PreviewCellRect(int cellSize, const WindowMetrics& metrics, int row);

}  // namespace vocanto
