#include "x11_window.h"

#include <QGuiApplication>
// The X headers come last: their macros would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocanto::testing {

std::string X11WindowName(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return "<no display>";
  XSync(display, False);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, static_cast<Window>(window.winId()), name, 0, 4096, False, utf8,
                         &type, &format, &items, &after, &data) != Success ||
      data == nullptr) {
    return "<none>";
  }
  std::string text(reinterpret_cast<const char*>(data), items);
  XFree(data);
  return text;
}

}  // namespace vocanto::testing
