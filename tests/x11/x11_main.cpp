// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests that need a real X server with a window manager: placement, captions, focus and
// keyboard groups, which offscreen windows cannot show. They run on the display that
// scripts/with-x-server.sh names in VOCANTO_X11_DISPLAY, and fail without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  // Listing the tests (as the build does) needs no X server. Looked for before gtest takes
  // its own flags out of argv.
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
  ::testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();
  const char* display = std::getenv("VOCANTO_X11_DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fputs("these tests need a real X server: run them under scripts/with-x-server.sh\n",
               stderr);
    return 1;
  }
  setenv("DISPLAY", display, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
