// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Plasma side of keyboard switching against a small stand-in for the desktop's keyboard
// layout service, on the private session bus the test command starts.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QThread>

#include "platform/xkb_registry.h"
#include "ui/keyboards/plasma_keyboard_layouts.h"

namespace vocanto {
namespace {

struct LayoutNames {
  QString shortName, displayName, longName;
};

}  // namespace
}  // namespace vocanto

Q_DECLARE_METATYPE(vocanto::LayoutNames)

namespace vocanto {
namespace {

QDBusArgument& operator<<(QDBusArgument& out, const LayoutNames& names) {
  out.beginStructure();
  out << names.shortName << names.displayName << names.longName;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, LayoutNames& names) {
  in.beginStructure();
  in >> names.shortName >> names.displayName >> names.longName;
  in.endStructure();
  return in;
}

// The desktop's service as far as the program uses it: the layouts, the current one, setting it.
class StandInLayouts : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.KeyboardLayouts")

 public:
  std::atomic<uint> current{0};
  QList<LayoutNames> layouts{
      {"us", "", "English (US)"}, {"de", "", "German"}, {"ru", "", "Russian"}};

 public slots:
  uint getLayout() const { return current; }
  bool setLayout(uint index) {
    if (index >= static_cast<uint>(layouts.size())) return false;
    current = index;
    return true;
  }
  QList<LayoutNames> getLayoutsList() const { return layouts; }
};

class PlasmaKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    qDBusRegisterMetaType<LayoutNames>();
    qDBusRegisterMetaType<QList<LayoutNames>>();
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
    // A connection and a thread of its own, so that the program's blocking calls are
    // answered while they wait.
    thread_.start();
    service_.moveToThread(&thread_);
  }
  void TearDown() override {
    bus_.unregisterObject(PlasmaKeyboardLayouts::kPath);
    bus_.unregisterService(PlasmaKeyboardLayouts::kService);
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
    thread_.quit();
    thread_.wait();
  }
  bool startService() {
    return bus_.registerObject(PlasmaKeyboardLayouts::kPath, &service_,
                               QDBusConnection::ExportAllSlots) &&
           bus_.registerService(PlasmaKeyboardLayouts::kService);
  }

  QThread thread_;
  StandInLayouts service_;
  QDBusConnection bus_ =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in"));
};

TEST_F(PlasmaKeyboard, SwitchesThroughTheService) {
  EXPECT_EQ(PlasmaKeyboardLayouts::Open(XkbRegistry::LoadSystem()), nullptr);  // no service yet
  ASSERT_TRUE(startService());
  auto keyboards = PlasmaKeyboardLayouts::Open(XkbRegistry::LoadSystem());
  ASSERT_NE(keyboards, nullptr);
  EXPECT_EQ(keyboards->List(24), (std::vector<LayoutHandle>{0x10409, 0x20407, 0x30419}));
  EXPECT_EQ(keyboards->Load("00000407", KeyboardLayouts::LoadMode::replaceLanguage), 0x20407u);
  EXPECT_EQ(service_.current, 0u);
  EXPECT_EQ(keyboards->Load("00000419", KeyboardLayouts::LoadMode::activate), 0x30419u);
  EXPECT_EQ(service_.current, 2u);
  EXPECT_EQ(keyboards->ActiveName(), "00000419");
  keyboards->Activate(0x20407);
  EXPECT_EQ(service_.current, 1u);
  // Refused: a language the desktop has no layout for.
  EXPECT_EQ(keyboards->Load("0000040c", KeyboardLayouts::LoadMode::activate), 0u);
  EXPECT_EQ(service_.current, 1u);
  // Losing the focus gives the desktop its layout back; gaining it takes the program's again.
  keyboards->ProgramFocus(false);
  EXPECT_EQ(service_.current, 0u);
  keyboards->ProgramFocus(true);
  EXPECT_EQ(service_.current, 1u);
}

}  // namespace
}  // namespace vocanto

#include "plasma_keyboard_test.moc"
