// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keyboards/x11_keyboard_layouts.h"

#include <string_view>

// X11 last: its macros (Status, Bool, None) must not meet the program's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocanto {

// Reads and locks XKB groups over an X connection of its own, which Connection closes when it is
// destroyed, also when Open() gives up halfway. The constructor takes the connection over and
// makes the first reading. ReadNames() gets the layouts from a property of the root window, while
// LockedGroup() and SelectIndex() read and set the group. The destructor gives the desktop its
// group back while the connection is still open.
struct X11KeyboardLayouts::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

std::unique_ptr<X11KeyboardLayouts> X11KeyboardLayouts::Open(const char* displayName,
                                                             XkbRegistry registry) {
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbLibraryVersion(&major, &minor)) return nullptr;
  auto connection = std::make_unique<Connection>();
  int reason = 0;
  connection->display = XkbOpenDisplay(displayName, nullptr, nullptr, &major, &minor, &reason);
  if (connection->display == nullptr || reason != XkbOD_Success) return nullptr;
  return std::unique_ptr<X11KeyboardLayouts>(
      new X11KeyboardLayouts(std::move(connection), std::move(registry)));
}

X11KeyboardLayouts::X11KeyboardLayouts(std::unique_ptr<Connection> connection, XkbRegistry registry)
    : IndexedKeyboardLayouts(std::move(registry)), connection_(std::move(connection)) {
  // connection_ has to be in place first, as Start() reads the names and the group through it.
  Start();
}

X11KeyboardLayouts::~X11KeyboardLayouts() {
  // The desktop gets back the group it had while the program did not have the focus.
  GiveBack();
}

namespace {

// Empty parts are kept, so that layouts and variants stay paired by position: ",neo" gives "" and
// "neo", and an empty text gives one empty part.
std::vector<std::string> splitCommas(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = s.find(',', start);
    parts.emplace_back(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

std::vector<std::string> X11KeyboardLayouts::GroupLayouts() const {
  return Names();
}

std::vector<std::string> X11KeyboardLayouts::ReadNames() const {
  Display* display = connection_->display;
  std::vector<std::string> groups;
  // The root window's _XKB_RULES_NAMES: rules, model, layouts, variants and options, each
  // ending in a zero byte; the comma-separated layouts are the groups, in order.
  const Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
  if (names != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), names, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      std::vector<std::string> fields;
      const auto* text = reinterpret_cast<const char*>(data);
      std::size_t start = 0;
      for (std::size_t i = 0; i <= count && fields.size() < 5; ++i) {
        // The end of the data also closes a field, for a last one without its zero byte.
        if (i == count || text[i] == '\0') {
          fields.emplace_back(text + start, i - start);
          start = i + 1;
        }
      }
      XFree(data);
      // A short property leaves fields out, but fields[2] and fields[3] must exist below.
      fields.resize(5);
      // The layouts "de,us" with the variants "neo," give "de(neo)" and "us"; a layout past the
      // end of the variants has none.
      const auto layouts = splitCommas(fields[2]);
      const auto variants = splitCommas(fields[3]);
      for (std::size_t i = 0; i < layouts.size() && i < XkbNumKbdGroups; ++i) {
        if (layouts[i].empty()) continue;
        const std::string variant = i < variants.size() ? variants[i] : std::string();
        groups.push_back(variant.empty() ? layouts[i] : layouts[i] + "(" + variant + ")");
      }
    }
  }
  return groups;
}

int X11KeyboardLayouts::LockedGroup() const {
  XkbStateRec state{};
  if (XkbGetState(connection_->display, XkbUseCoreKbd, &state) != Success) return -1;
  // The locked group is the one SelectIndex() sets; the effective group could differ while a key
  // shifts it for a moment.
  return state.locked_group;
}

void X11KeyboardLayouts::SelectIndex(int group) {
  XkbLockGroup(connection_->display, XkbUseCoreKbd, static_cast<unsigned>(group));
  // Without this the request could wait in Xlib's output buffer until a later call on this
  // connection.
  XSync(connection_->display, False);
}

}  // namespace vocanto
