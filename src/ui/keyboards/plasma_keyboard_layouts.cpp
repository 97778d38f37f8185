#include "ui/keyboards/plasma_keyboard_layouts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <cstdlib>

namespace vocanto {

namespace {

constexpr int kCallTimeoutMs = 2000;

QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(PlasmaKeyboardLayouts::kService, PlasmaKeyboardLayouts::kPath,
                                     PlasmaKeyboardLayouts::kInterface, method);
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

}  // namespace

std::unique_ptr<PlasmaKeyboardLayouts> PlasmaKeyboardLayouts::Open(XkbRegistry registry) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
  if (!bus.interface()->isServiceRegistered(kService).value()) return nullptr;
  std::unique_ptr<PlasmaKeyboardLayouts> layouts(new PlasmaKeyboardLayouts(std::move(registry)));
  if (layouts->Layouts().empty()) return nullptr;
  return layouts;
}

PlasmaKeyboardLayouts::PlasmaKeyboardLayouts(XkbRegistry registry)
    : registry_(std::move(registry)) {
  readLayouts();
  outside_ = CurrentLayout();
}

std::vector<std::string> PlasmaKeyboardLayouts::Layouts() const {
  readLayouts();
  return layouts_;
}

void PlasmaKeyboardLayouts::readLayouts() const {
  layouts_.clear();
  handles_.clear();
  // getLayoutsList: a(sss), each the layout's short name, its label and its long name.
  const QDBusMessage reply = call(QStringLiteral("getLayoutsList"));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
  const QVariant first = reply.arguments().constFirst();
  if (!first.canConvert<QDBusArgument>()) return;
  const QDBusArgument argument = first.value<QDBusArgument>();
  if (argument.currentType() != QDBusArgument::ArrayType) return;
  argument.beginArray();
  while (!argument.atEnd() && layouts_.size() < 64) {
    if (argument.currentType() != QDBusArgument::StructureType) break;
    QString shortName, label, longName;
    argument.beginStructure();
    argument >> shortName >> label >> longName;
    argument.endStructure();
    layouts_.push_back(shortName.toStdString());
  }
  argument.endArray();
  for (std::size_t i = 0; i < layouts_.size(); ++i) {
    const std::uint16_t language = registry_.LanguageIdOf(layouts_[i]).value_or(0);
    handles_.push_back(static_cast<LayoutHandle>((i + 1) << 16) | language);
  }
}

int PlasmaKeyboardLayouts::CurrentLayout() const {
  const QDBusReply<uint> reply = call(QStringLiteral("getLayout"));
  return reply.isValid() ? static_cast<int>(reply.value()) : -1;
}

void PlasmaKeyboardLayouts::setLayout(int index) {
  call(QStringLiteral("setLayout"), {QVariant::fromValue(static_cast<uint>(index))});
}

std::vector<LayoutHandle> PlasmaKeyboardLayouts::List(std::size_t limit) const {
  readLayouts();
  if (handles_.size() <= limit) return handles_;
  return {handles_.begin(), handles_.begin() + static_cast<std::ptrdiff_t>(limit)};
}

LayoutHandle PlasmaKeyboardLayouts::Load(const std::string& name, LoadMode mode) {
  readLayouts();
  char* end = nullptr;
  const unsigned long value = std::strtoul(name.c_str(), &end, 16);
  if (name.empty() || end == nullptr || *end != '\0') return 0;
  const auto language = static_cast<std::uint16_t>(value & 0xFFFFu);
  if (language == 0) return 0;
  LayoutHandle found = 0;
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    if ((handles_[i] & 0xFFFFu) != language) continue;
    if (layouts_[i].find('(') == std::string::npos) {
      found = handles_[i];
      break;
    }
    if (found == 0) found = handles_[i];
  }
  if (found != 0 && mode == LoadMode::activate) Activate(found);
  return found;
}

void PlasmaKeyboardLayouts::Activate(LayoutHandle layout) {
  const int index = static_cast<int>(layout >> 16) - 1;
  if (layout == 0 || index < 0 || static_cast<std::size_t>(index) >= handles_.size() ||
      handles_[static_cast<std::size_t>(index)] != layout)
    return;
  own_ = index;
  if (hasFocus_) setLayout(index);
}

LayoutHandle PlasmaKeyboardLayouts::Active() const {
  const int index = CurrentLayout();
  if (index < 0 || static_cast<std::size_t>(index) >= handles_.size()) return 0;
  return handles_[static_cast<std::size_t>(index)];
}

std::string PlasmaKeyboardLayouts::ActiveName() const {
  return LayoutNameOf(Active());
}

void PlasmaKeyboardLayouts::ProgramFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  if (!hasFocus) {
    if (own_ >= 0) {
      own_ = CurrentLayout();
      if (outside_ >= 0 && outside_ != own_) setLayout(outside_);
    }
  } else {
    outside_ = CurrentLayout();
    if (own_ >= 0 && own_ != outside_) setLayout(own_);
  }
}

}  // namespace vocanto
