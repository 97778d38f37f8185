// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11_window.h"

#include <QGuiApplication>
// The X headers come last: their macros would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocanto::testing {

// Reads the title back from the X server instead of asking Qt, so a test sees what was really set.
// The bracketed results stand for no X11 display and for a failed read or an absent property; a
// property that is present but empty gives an empty string.
std::string X11WindowName(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return "<no display>";
  // Waits until the server has handled the requests already sent on this connection, so a title
  // just set is not missed.
  XSync(display, False);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // The length 4096 counts 32-bit units, so up to 16384 bytes of title are read.
  if (XGetWindowProperty(display, static_cast<Window>(window.winId()), name, 0, 4096, False, utf8,
                         &type, &format, &items, &after, &data) != Success ||
      data == nullptr) {
    return "<none>";
  }
  std::string text(reinterpret_cast<const char*>(data), items);
  XFree(data);
  return text;
}

namespace {

// The child of the root window that holds `window`: the window manager's frame around it.
Window frameOf(Display* display, Window window) {
  // Climbs parent by parent until the next one up is the root. With root > frame > wrapper >
  // window it returns the frame; an unframed window is returned itself, and a failed query gives
  // 0.
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

}  // namespace

// Compares the frames, since only children of the root share one stacking list.
bool X11StackedAbove(const QWidget& upper, const QWidget& lower) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr || !upper.isVisible() || !lower.isVisible()) return false;
  XSync(display, False);
  const Window upperFrame = frameOf(display, static_cast<Window>(upper.winId()));
  const Window lowerFrame = frameOf(display, static_cast<Window>(lower.winId()));
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return false;
  int upperAt = -1, lowerAt = -1;  // the children come bottom first
  for (unsigned int i = 0; i < count; ++i) {
    if (children[i] == upperFrame) upperAt = static_cast<int>(i);
    if (children[i] == lowerFrame) lowerAt = static_cast<int>(i);
  }
  if (children != nullptr) XFree(children);
  // With upper at 5 and lower at 3 this is true; a frame not found stays at -1 and makes it false.
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

QRect X11FrameRect(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr || !window.isVisible()) return {};
  XSync(display, False);
  const Window frame = frameOf(display, static_cast<Window>(window.winId()));
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, frame, &attributes) == 0) return {};
  // X leaves the border out of the size but places x and y at its outer corner: width 640 with
  // border 1 gives 642.
  return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
               attributes.height + 2 * attributes.border_width);
}

}  // namespace vocanto::testing
