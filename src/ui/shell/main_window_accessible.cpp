// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/main_window_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>

#include "platform/translation.h"
#include "ui/kit/text.h"
#include "ui/shell/main_window.h"

namespace vocanto {

namespace {

// One part of the picture area: a picture button (1..5) or the line of today's work (0).
class ClientPart final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The window is held through a QPointer, so a part that outlives it turns invalid instead of
  // pointing at freed memory; the methods below therefore check client_ before they use it.
  ClientPart(ClientWindow* client, int button) : client_(client), button_(button) {}

  bool isValid() const override { return !client_.isNull(); }
  // No QObject stands behind a part, which is why ClientAccessible registers each one by id and
  // hands it out itself.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return client_ ? client_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return client_ ? QAccessible::queryAccessibleInterface(client_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!client_) return {};
    if (button_ == 0) return t == QAccessible::Name ? client_->DueLine() : QString();
    if (t == QAccessible::Name) return ClientWindow::Caption(button_);
    if (t == QAccessible::Description)
      return QTr(kDescriptions[static_cast<std::size_t>(button_ - 1)]);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The framework works in screen coordinates, while both places are given in the window's own.
  // With the window 600 wide and its corner at (100, 50) on the screen, the line's band (0, 362,
  // 600, 26) becomes (100, 412, 600, 26).
  QRect rect() const override {
    if (!client_) return {};
    const QRect local =
        button_ == 0 ? ClientWindow::DueLineBand(client_->width()) : client_->cell(button_);
    return QRect(client_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    return button_ == 0 ? QAccessible::StaticText : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!client_ || !client_->isVisible()) state.invisible = true;
    if (button_ == 0 || !client_) {
      state.readOnly = true;
      return state;
    }
    state.focusable = true;
    // Asks hasFocus() rather than focusShown(), so the focused button is reported even while the
    // keyboard's highlight is not drawn yet.
    state.focused = client_->hasFocus() && client_->focusedButton() == button_;
    state.hotTracked = client_->Hovered() == button_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast picks the action base: with two base classes its address can differ from the
    // object's, and a void pointer carries no type to correct that. The line of today's work
    // offers no action.
    if (type == QAccessible::ActionInterface && button_ != 0)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Later, not inside the caller: the command opens a modal dialog.
    if (name == pressAction() && client_)
      QMetaObject::invokeMethod(
          client_.data(),
          [client = client_, button = button_] {
            if (client) client->PressButton(button);
          },
          Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override {
    return {QStringLiteral("Space")};
  }

 private:
  // In the order of the button numbers: text() reads entry button_ - 1, so button 3 gets entry 2.
  static constexpr std::array<const char*, 5> kDescriptions = {
      N_("Manage users"), N_("New words"), N_("Learn new words and those wrong last time"),
      N_("Training, as last time"), N_("Training results")};

  QPointer<ClientWindow> client_;
  int button_;
};

// The picture area: its five buttons, then the line of today's work.
class ClientAccessible final : public QAccessibleWidget {
 public:
  explicit ClientAccessible(ClientWindow* client)
      : QAccessibleWidget(client, QAccessible::Pane, QTr("Picture buttons")) {
    // Indexes 0 to 4 become buttons 1 to 5, and index 5 becomes part 0, the line. Registering
    // hands each part to the framework, which keeps it under its id until the destructor below
    // deletes it.
    for (int i = 0; i < kParts; ++i)
      ids_[static_cast<std::size_t>(i)] =
          QAccessible::registerAccessibleInterface(new ClientPart(client, i == 5 ? 0 : i + 1));
  }
  ~ClientAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return kParts; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kParts) return nullptr;
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* part) const override {
    // Comparing pointers is enough because child() looks up the same registered object for an
    // index each time.
    for (int i = 0; i < kParts; ++i)
      if (child(i) == part) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < kParts; ++i)
      if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y)) return part;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    auto* client = static_cast<ClientWindow*>(widget());
    // Buttons count from 1 and children from 0: focused button 3 is child 2.
    return client->hasFocus() ? child(client->focusedButton() - 1) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QTr("Picture buttons");
    return QAccessibleWidget::text(t);
  }

 private:
  static constexpr int kParts = 6;  // the five buttons and the line of today's work
  std::array<QAccessible::Id, kParts> ids_{};
};

// The framework calls this with a class name and the object to describe. The name compared comes
// from the meta object and so includes the namespace; null for other classes leaves them to other
// factories.
QAccessibleInterface* clientFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(ClientWindow::staticMetaObject.className()))
    if (auto* client = qobject_cast<ClientWindow*>(object)) return new ClientAccessible(client);
  return nullptr;
}

}  // namespace

void InstallClientWindowAccessibility() {
  // The static's initialiser runs once, so a repeated call installs nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(clientFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vocanto
