// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keyboards/plasma_keyboard_layouts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <utility>

namespace vocanto {

namespace {

// Asks Plasma's keyboard service over the session bus, one blocking call per question, each
// waiting at most 2000 ms. Open() makes sure of the bus, the service and a list with at least one
// layout before it hands out an object; after that the base class drives the reads and selections.
// A failed read gives an empty list or -1.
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
    : IndexedKeyboardLayouts(std::move(registry)) {
  // This cannot move to the base constructor: Start() calls ReadNames() and CurrentIndex(), which
  // are not yet this class's own while the base is being built.
  Start();
}

std::vector<std::string> PlasmaKeyboardLayouts::Layouts() const {
  return Names();
}

std::vector<std::string> PlasmaKeyboardLayouts::ReadNames() const {
  std::vector<std::string> layouts;
  // getLayoutsList: a(sss), each the layout's short name, its label and its long name.
  const QDBusMessage reply = call(QStringLiteral("getLayoutsList"));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return layouts;
  const QVariant first = reply.arguments().constFirst();
  if (!first.canConvert<QDBusArgument>()) return layouts;
  const QDBusArgument argument = first.value<QDBusArgument>();
  if (argument.currentType() != QDBusArgument::ArrayType) return layouts;
  argument.beginArray();
  // Takes at most 64 layouts, however long the reply is.
  while (!argument.atEnd() && layouts.size() < 64) {
    if (argument.currentType() != QDBusArgument::StructureType) break;
    QString shortName, label, longName;
    argument.beginStructure();
    // The three strings have to be read in their order, but only the short name is kept: ("de",
    // "", "German") gives "de".
    argument >> shortName >> label >> longName;
    argument.endStructure();
    layouts.push_back(shortName.toStdString());
  }
  argument.endArray();
  return layouts;
}

int PlasmaKeyboardLayouts::CurrentLayout() const {
  const QDBusReply<uint> reply = call(QStringLiteral("getLayout"));
  // Active() turns the -1 into handle 0, and the base class never selects a negative number.
  return reply.isValid() ? static_cast<int>(reply.value()) : -1;
}

void PlasmaKeyboardLayouts::SelectIndex(int index) {
  // Sent as unsigned, the type getLayout answers with too; the reply is not looked at.
  call(QStringLiteral("setLayout"), {QVariant::fromValue(static_cast<uint>(index))});
}

}  // namespace vocanto
