// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's pictures: the background tile, the picture buttons and the animation frames.
#pragma once

#include <QPixmap>
#include <array>

namespace vocanto {

struct Pictures {
  QPixmap background;                 // 120 x 100, tiled behind everything
  std::array<QPixmap, 5> buttons;     // "User", "Enter", "Learn", "Training", "Statistic"
  std::array<QPixmap, 5> hovered;     // the same under the mouse
  std::array<QPixmap, 16> animation;  // the first is the whole scene, 303 x 169
  QPixmap icon;

  // Renders the pictures from the program's resources.
  static Pictures Load();
};

}  // namespace vocanto
