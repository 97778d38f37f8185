// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character_bar/character_bar.h"

#include <algorithm>
#include <array>

#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"

namespace vocanto {

namespace {

// A decimal number at the start of a field, after blanks, with an optional sign, as the stored
// form writes it; trailing characters are ignored. No digit: no number. `value` saturates far
// beyond any count; `low` keeps the exact low bits for a code.
struct Number {
  bool negative = false;
  std::uint64_t value = 0;
  std::uint32_t low = 0;
};

std::optional<Number> readNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  Number n;
  // The sign is consumed before the first digit is marked, so a lone "-" or "- 5" has no digit and
  // gives no number.
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) n.negative = field[i++] == '-';
  const std::size_t firstDigit = i;
  constexpr std::uint64_t kSaturated = 1'000'000'000'000ull;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    const unsigned digit = static_cast<unsigned>(field[i] - '0');
    // Capping after each digit keeps the next multiplication well inside 64 bits however long the
    // number is. The low part wraps instead, which leaves its last byte exact.
    n.value = std::min(kSaturated, n.value * 10 + digit);
    n.low = n.low * 10u + digit;
  }
  if (i == firstDigit) return std::nullopt;
  return n;
}

// The fields of the stored form one after the other.
class Fields {
 public:
  explicit Fields(std::string_view text) : text_(text) {}
  // The returned views point into the given text, which must outlive them. Empty fields count:
  // "2,65," gives "2", "65" and an empty field before nullopt.
  std::optional<std::string_view> next() {
    if (done_) return std::nullopt;
    const std::size_t comma = text_.find(',', at_);
    if (comma == std::string_view::npos) {
      done_ = true;
      return text_.substr(at_);
    }
    const std::string_view field = text_.substr(at_, comma - at_);
    at_ = comma + 1;
    return field;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool done_ = false;
};

}  // namespace

// The count alone fixes the length of the result, up to the bar's capacity: "3,65" gives 65 and
// then the missing code twice, and "3,65,,67" fills just the middle place. Fields beyond the count
// are ignored. A count that is absent, zero or negative gives an empty bar.
BarCodes ParseBarDefinition(std::string_view definition, std::uint8_t missingCode) {
  Fields fields(definition.substr(0, std::min(definition.size(), kBarDefinitionReadLimit)));
  const std::optional<std::string_view> countField = fields.next();
  const std::optional<Number> count = countField ? readNumber(*countField) : std::nullopt;
  if (!count || count->negative || count->value == 0) return {};
  // A count above the bar's room (only a damaged or edited file holds one) keeps the first
  // 128 codes.
  const std::size_t n =
      static_cast<std::size_t>(std::min<std::uint64_t>(count->value, kBarCapacity));
  BarCodes codes;
  codes.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<std::string_view> field = fields.next();
    const std::optional<Number> code = field ? readNumber(*field) : std::nullopt;
    if (!code) {
      codes.push_back(missingCode);
    } else {
      // A code is reduced to its low byte, negatives in two's complement: -1 becomes 255 and 300
      // becomes 44.
      const std::uint32_t low = code->negative ? 0u - code->low : code->low;
      codes.push_back(static_cast<std::uint8_t>(low & 0xFFu));
    }
  }
  return codes;
}

// Writes the form ParseBarDefinition reads, count first: codes 65 and 66 give "2,65,66", an empty
// bar gives "0".
std::string WriteBarDefinition(std::span<const std::uint8_t> codes) {
  std::string out = std::to_string(codes.size());
  for (std::uint8_t code : codes) {
    out += ',';
    out += std::to_string(code);
  }
  return out;
}

void StoreBarDefinition(Global& g, std::span<const std::uint8_t> codes, bool showTicked) {
  g.header.barDefinition = WriteBarDefinition(codes);
  // A bar without codes is stored as switched off even when the box is ticked.
  g.header.barSwitchedOn = !codes.empty() && showTicked ? 1 : 0;
  g.cardFileChanged = true;
}

void RememberBarPosition(Global& g, int barLeft, int barTop, int dialogLeft, int dialogTop) {
  g.header.barOffsetX = barLeft - dialogLeft;
  g.header.barOffsetY = barTop - dialogTop;
  g.cardFileChanged = true;
}

// The offset 0,0 doubles as the mark for a bar not yet moved; a nonzero value on either axis
// counts as a remembered position.
bool BarNeverMoved(const Global& g) {
  return g.header.barOffsetX == 0 && g.header.barOffsetY == 0;
}

// Tries the right of the dialog, then its left, below and above, and takes the first place that
// fits on the screen; failing all, the bar goes flush with the right screen edge and may cover the
// dialog. With a screen 1920 wide and a dialog from 1700 to 1900, a bar of 40 would end at 1940,
// so it goes left, to 1660.
BarRect PlaceUnmovedBar(const BarRect& dialog, int barWidth, int barHeight, int fieldTop,
                        const BarRect& screen) {
  // The low edge wins when the length exceeds the room, so the start of the bar stays on the
  // screen. A field at 900 with a bar of 300 on a screen 1000 high gives 700.
  const auto clamp = [](long long at, long long low, long long length, long long room) {
    return static_cast<int>(std::max(low, std::min(at, low + room - length)));
  };
  const long long right = static_cast<long long>(dialog.x) + dialog.width;
  const long long bottom = static_cast<long long>(dialog.y) + dialog.height;
  const long long screenRight = static_cast<long long>(screen.x) + screen.width;
  const long long screenBottom = static_cast<long long>(screen.y) + screen.height;
  const int top = clamp(fieldTop, screen.y, barHeight, screen.height);
  if (right + barWidth <= screenRight)
    return BarRect{static_cast<int>(right), top, barWidth, barHeight};
  if (dialog.x - barWidth >= screen.x)
    return BarRect{dialog.x - barWidth, top, barWidth, barHeight};
  const int left = clamp(dialog.x, screen.x, barWidth, screen.width);
  if (bottom + barHeight <= screenBottom)
    return BarRect{left, static_cast<int>(bottom), barWidth, barHeight};
  if (dialog.y - barHeight >= screen.y)
    return BarRect{left, dialog.y - barHeight, barWidth, barHeight};
  return BarRect{static_cast<int>(screenRight - barWidth), top, barWidth, barHeight};
}

BarCodes PresetCodes(BarPreset preset) {
  const int first = preset == BarPreset::russian ? 192 : 193;
  const int last = preset == BarPreset::russian ? 255 : 254;
  BarCodes codes;
  // The counter is an int because an 8-bit one would wrap at 255 and never pass the last Russian
  // code.
  for (int code = first; code <= last; ++code) codes.push_back(static_cast<std::uint8_t>(code));
  return codes;
}

std::string PresetWarning(BarPreset preset) {
  if (preset == BarPreset::russian) {
    return Tr(
        "The foreign language font is not a Cyrillic character set.\n"
        "Please choose a Cyrillic character set font in the menu:\n"
        "\"Options, Fonts, Foreign language window, Change font\"\n"
        "and be sure to set Cyrillic in the \"Script\" combobox.");
  }
  return Tr(
      "The foreign language font is not a Greek character set.\n"
      "Please choose a Greek character set font in the menu:\n"
      "\"Options, Fonts, Foreign language window, Change font\"\n"
      "and be sure to set Greek in the \"Script\" combobox.");
}

BarWorkingCopy::BarWorkingCopy(BarCodes codes) : codes_(std::move(codes)) {
  if (codes_.size() > kBarCapacity) codes_.resize(kBarCapacity);
}

// Returns a view into the codes, so a later change to them can invalidate it. It is shorter than
// the preview near the end of the codes, and empty when the top row lies at or past the end.
std::span<const std::uint8_t> BarWorkingCopy::PreviewCodes() const {
  const std::size_t from = std::min(codes_.size(), static_cast<std::size_t>(top_));
  const std::size_t n = std::min(codes_.size() - from, static_cast<std::size_t>(kBarRows));
  return std::span<const std::uint8_t>(codes_).subspan(from, n);
}

// Below capacity the position moves past the new code, and the preview scrolls once the position
// is on its last row. In a full bar the new code pushes out the last one and the position stays;
// at the end of a full bar no code changes.
void BarWorkingCopy::InsertBarCharacter(Global& g, std::uint8_t code) {
  if (codes_.size() < kBarCapacity) {
    codes_.insert(codes_.begin() + position_, code);
    ++position_;
    if (row_ == kBarRows - 1)
      ++top_;
    else
      ++row_;
  } else if (position_ < Count()) {
    codes_.insert(codes_.begin() + position_, code);
    codes_.pop_back();
  }
  g.header.barSwitchedOn = 1;
}

// Removes the code at the position, or the last one when the position stands behind all codes, as
// after typing. In the first case the position keeps its number and so lands on the following
// code.
void BarWorkingCopy::Delete() {
  if (codes_.empty()) return;
  bool movedBack = false;
  if (position_ >= Count()) {
    codes_.pop_back();
    position_ = Count();
    movedBack = true;
  } else {
    codes_.erase(codes_.begin() + position_);
  }
  // Scrolls back by one where possible, so the preview stays filled: 20 codes with position 20 and
  // top 5 become 19 codes with position 19 and top 4. The second condition covers a position that
  // has just moved above the top row.
  if (top_ > 0 && (row_ > 1 || (movedBack && position_ < top_))) --top_;
  row_ = position_ - top_;
  keepRowInPreview();
}

void BarWorkingCopy::Clear() {
  codes_.clear();
  position_ = top_ = row_ = 0;
}

// A font of another character set leaves the codes and the position as they were. Otherwise the
// preset replaces all codes, not just those from the position on.
bool BarWorkingCopy::LoadPreset(BarPreset preset, std::uint8_t fontCharSet, Messages& messages) {
  const std::uint8_t needed = preset == BarPreset::russian ? kCyrillicCharSet : kGreekCharSet;
  if (fontCharSet != needed) {
    messages.Show(PresetWarning(preset), kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return false;
  }
  codes_ = PresetCodes(preset);
  position_ = top_ = row_ = 0;
  return true;
}

// Scroll positions count from 1, so 1 means the first code. The upper limit is the count itself,
// the place behind the last code, where insertion appends.
void BarWorkingCopy::ScrollTo(int scrollPosition) {
  position_ = std::clamp(scrollPosition - 1, 0, Count());
  KeepPositionVisible();
}

// Leaving the preview downwards puts the position on the top row; leaving it upwards puts it on
// the bottom row, so from top 20 position 18 gives top 3 and row 15. Position 16 first gives top 0
// and row 16, which the last step turns into top 1 and row 15.
void BarWorkingCopy::KeepPositionVisible() {
  if (position_ > top_ + kBarRows - 1) {
    top_ = position_;
  } else if (position_ < top_) {
    top_ = position_ > 16 ? position_ - 15 : 0;
  }
  row_ = position_ - top_;
  keepRowInPreview();
}

void BarWorkingCopy::keepRowInPreview() {
  // Keeps the position on one of the 16 preview rows, where its focus rectangle can be seen and
  // insertion scrolls the preview along; the rules above alone can leave it on row 16.
  if (row_ > kBarRows - 1) {
    top_ = position_ - (kBarRows - 1);
  } else if (row_ < 0) {
    top_ = position_;
  }
  row_ = position_ - top_;
}

// Twelve points in pixels: 96 dpi gives 16. Multiplying first keeps the fraction from being lost
// early.
int BarCellSize(int dpiY) {
  return dpiY * 12 / 72;
}

// Eight points, rounded down before the sign is applied: 96 dpi gives -10.
int BarFontHeight(int dpiY) {
  return -(dpiY * 8 / 72);
}

// Fills column by column, so 17 codes need two columns and the code at index 16 starts the second
// at the top. A partly filled column still takes its full width and height.
BarLayout LayOutBar(int count, int d, const WindowMetrics& m) {
  BarLayout layout;
  count = std::clamp(count, 0, static_cast<int>(kBarCapacity));
  layout.columns = (count + kBarRows - 1) / kBarRows;
  for (int i = 0; i < count; ++i)
    layout.buttons.push_back(BarRect{(i / kBarRows) * d, (i % kBarRows) * d, d, d});
  layout.strip = BarRect{0, kBarRows * d, layout.columns * d, 3 * m.dialogFrameHeight};
  layout.clientWidth = layout.columns * d;
  layout.clientHeight = kBarRows * d + 3 * m.dialogFrameHeight;
  layout.windowWidth = layout.columns * d + 2 * m.dialogFrameWidth;
  // Five frame heights are the three of the strip plus the window's own top and bottom frame.
  layout.windowHeight = kBarRows * d + 5 * m.dialogFrameHeight + m.captionHeight;
  return layout;
}

// The upper controls hang from the top in steps of h, while OK and Cancel are measured from the
// table's height and move with it. The table must be laid out first.
int DefinitionLayout::ControlTop(DefinitionControl control, int h) const {
  const int tableHeight = table.height;
  switch (control) {
    case DefinitionControl::showCheckBox:
      return h;
    case DefinitionControl::deleteButton:
      return 5 * h / 2;
    case DefinitionControl::clearButton:
      return 7 * h / 2;
    case DefinitionControl::presetsText:
      return 4 * h;
    case DefinitionControl::russian:
      return 7 * h;
    case DefinitionControl::greek:
      return 8 * h;
    case DefinitionControl::ok:
      return tableHeight - 3 * h;
    case DefinitionControl::cancel:
      return tableHeight - h;
  }
  return 0;
}

// With d 16 and borders of 1 the table is 259 wide and the preview runs from 291 to 310, exactly
// where the scroll bar begins. The preview column uses the border width vertically too, as
// PreviewCellRect does; the two must change together.
DefinitionLayout LayOutDefinitionDialog(int d, const WindowMetrics& m, int scrollBarWidth,
                                        int okWidth) {
  const int bx = m.borderWidth, by = m.borderHeight;
  DefinitionLayout layout;
  const int tableWidth = kBarRows * d + 2 * bx + 1;
  const int tableHeight = kBarRows * d + 2 * by + 1;
  layout.table = BarRect{20, 20, tableWidth, tableHeight};
  const int previewWidth = 2 * bx + d + 1;
  const int columnHeight = kBarRows * d + 2 * bx + 1;
  layout.preview = BarRect{tableWidth + 2 * d, 20, previewWidth, columnHeight};
  layout.scrollBar = BarRect{tableWidth + 3 * d + 2 * bx + 1, 20, scrollBarWidth, columnHeight};
  layout.controlsLeft = tableWidth + previewWidth + 4 * d;
  layout.windowWidth = tableWidth + previewWidth + 6 * d + okWidth;
  layout.windowHeight = tableHeight + 80;
  return layout;
}

std::optional<TableCell> TableCellAt(const DefinitionLayout& layout, int d, const WindowMetrics& m,
                                     int x, int y) {
  if (d <= 0) return std::nullopt;
  const int dx = x - (layout.table.x + m.borderWidth);
  const int dy = y - (layout.table.y + m.borderHeight);
  // Negative offsets are refused before the division, which rounds toward zero and would put -1 in
  // cell 0. The upper limits leave out the far border.
  if (dx < 0 || dy < 0 || dx >= kBarRows * d || dy >= kBarRows * d) return std::nullopt;
  return TableCell{dy / d, dx / d};
}

// The inverse of TableCellAt: any point inside the returned rectangle maps back to the same cell,
// provided the cell lies in the table.
BarRect TableCellRect(const DefinitionLayout& layout, int d, const WindowMetrics& m,
                      TableCell cell) {
  return BarRect{layout.table.x + m.borderWidth + cell.column * d,
                 layout.table.y + m.borderHeight + cell.row * d, d, d};
}

// Measured from the preview's own corner, unlike TableCellRect, which includes the table's place
// in the dialog.
BarRect PreviewCellRect(int d, const WindowMetrics& m, int row) {
  return BarRect{m.borderWidth, m.borderWidth + row * d, d, d};
}

}  // namespace vocanto
