#include "ui/keyboards/x11_keyboard_layouts.h"

#include <cstdlib>
#include <string_view>

// X11 last: its macros (Status, Bool, None) must not meet the program's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocanto {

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
    : connection_(std::move(connection)), registry_(std::move(registry)) {
  readGroups();
  outsideGroup_ = LockedGroup();
}

X11KeyboardLayouts::~X11KeyboardLayouts() {
  // The desktop gets back the group it had while the program did not have the focus.
  if (hasFocus_ && ownGroup_ >= 0 && outsideGroup_ >= 0) lock(outsideGroup_);
}

namespace {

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
  readGroups();
  return groups_;
}

void X11KeyboardLayouts::readGroups() const {
  Display* display = connection_->display;
  groups_.clear();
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
        if (i == count || text[i] == '\0') {
          fields.emplace_back(text + start, i - start);
          start = i + 1;
        }
      }
      XFree(data);
      fields.resize(5);
      const auto layouts = splitCommas(fields[2]);
      const auto variants = splitCommas(fields[3]);
      for (std::size_t i = 0; i < layouts.size() && i < XkbNumKbdGroups; ++i) {
        if (layouts[i].empty()) continue;
        const std::string variant = i < variants.size() ? variants[i] : std::string();
        groups_.push_back(variant.empty() ? layouts[i] : layouts[i] + "(" + variant + ")");
      }
    }
  }
  handles_.clear();
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const std::uint16_t language = registry_.LanguageIdOf(groups_[i]).value_or(0);
    handles_.push_back(static_cast<LayoutHandle>((i + 1) << 16) | language);
  }
}

int X11KeyboardLayouts::LockedGroup() const {
  XkbStateRec state{};
  if (XkbGetState(connection_->display, XkbUseCoreKbd, &state) != Success) return -1;
  return state.locked_group;
}

void X11KeyboardLayouts::lock(int group) {
  XkbLockGroup(connection_->display, XkbUseCoreKbd, static_cast<unsigned>(group));
  XSync(connection_->display, False);
}

std::vector<LayoutHandle> X11KeyboardLayouts::List(std::size_t limit) const {
  readGroups();
  if (handles_.size() <= limit) return handles_;
  return {handles_.begin(), handles_.begin() + static_cast<std::ptrdiff_t>(limit)};
}

LayoutHandle X11KeyboardLayouts::Load(const std::string& name, LoadMode mode) {
  readGroups();
  char* end = nullptr;
  const unsigned long value = std::strtoul(name.c_str(), &end, 16);
  if (name.empty() || end == nullptr || *end != '\0') return 0;
  const auto language = static_cast<std::uint16_t>(value & 0xFFFFu);
  if (language == 0) return 0;
  LayoutHandle found = 0;
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    if ((handles_[i] & 0xFFFFu) != language) continue;
    const bool variant = groups_[i].find('(') != std::string::npos;
    if (!variant) {
      found = handles_[i];
      break;
    }
    if (found == 0) found = handles_[i];
  }
  if (found != 0 && mode == LoadMode::activate) Activate(found);
  return found;
}

void X11KeyboardLayouts::Activate(LayoutHandle layout) {
  const int group = static_cast<int>(layout >> 16) - 1;
  if (layout == 0 || group < 0 || static_cast<std::size_t>(group) >= handles_.size() ||
      handles_[static_cast<std::size_t>(group)] != layout)
    return;  // a layout the keyboard does not have: no effect
  ownGroup_ = group;
  if (hasFocus_) lock(group);
}

LayoutHandle X11KeyboardLayouts::Active() const {
  const int group = LockedGroup();
  if (group < 0 || static_cast<std::size_t>(group) >= handles_.size()) return 0;
  return handles_[static_cast<std::size_t>(group)];
}

std::string X11KeyboardLayouts::ActiveName() const {
  return LayoutNameOf(Active());
}

void X11KeyboardLayouts::ProgramFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  if (!hasFocus) {
    // Keep what the learner has now (he may have switched by hand), give the desktop its own.
    if (ownGroup_ >= 0) {
      ownGroup_ = LockedGroup();
      if (outsideGroup_ >= 0 && outsideGroup_ != ownGroup_) lock(outsideGroup_);
    }
  } else {
    outsideGroup_ = LockedGroup();
    if (ownGroup_ >= 0 && ownGroup_ != outsideGroup_) lock(ownGroup_);
  }
}

}  // namespace vocanto
