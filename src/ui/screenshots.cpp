/*
 * Starts the application on a temporary directory with two sample users, then saves the main
 * window and a series of dialogs as PNG files and removes the directory. The result is true when
 * each image was written; a failed image does not stop the ones after it.
 */
#include "ui/screenshots.h"

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/global.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "store/card_file.h"
#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/help_window.h"
#include "ui/users_dialogs.h"

namespace vocanto {

namespace {

bool save(QWidget& widget, const QString& dir, const QString& name) {
  // The widget is shown without a modal loop, which would block here. Handling the pending events
  // lets layout and first painting take place before the picture is taken.
  widget.show();
  QApplication::processEvents();
  // QPixmap does not create directories, so dir must exist already; otherwise the result is false.
  return widget.grab().save(dir + "/" + name + ".png");
}

std::string sampleDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vocanto-shots-XXXXXX").string();
  // mkdtemp() writes the directory's final name over the X characters in place, which is why
  // pattern is not const. On failure the empty string tells the caller to give up.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path dir = pattern;
  ReplaceFile(dir / "lexo.ini",
              "[State]\r\nLastUser=0\r\n[User0]\r\nName=Anna - Spanish\r\nVoc=UV0.VKT\r\n"
              "[User1]\r\nName=Ben - French\r\nVoc=UV100.VKT\r\n",
              nullptr);
  WriteNewUserCardFile(dir / "UV0.VKT", "Vocanto V1.2");
  WriteNewUserCardFile(dir / "UV100.VKT", "Vocanto V1.2");
  return dir.string();
}

}  // namespace

bool RenderScreenshots(Global& global, const QString& dir) {
  const std::string data = sampleDirectory();
  if (data.empty()) return false;
  RecordingMessages messages;
  Application application(global, messages, InstallationValues{data, data, true});
  if (!application.Start()) return false;
  bool ok = true;
  MainFrame& frame = application.frame();
  for (int i = 0; i < 6; ++i) frame.client().Tick();
  // save() stands on the left of && so that it runs even when ok is already false.
  ok = save(frame, dir, "main_window") && ok;

  // The list holds functions rather than dialogs, so each dialog is created when its turn comes
  // and destroyed before the next one.
  std::vector<std::pair<QString, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
      {"about_4100",
       [&] {
         return std::make_unique<TAppAboutDialog>(&frame, global,
                                                  application.pictures().background);
       }},
      {"users_3500",
       [&] {
         return std::make_unique<TAppUsersDialog>(&frame, global, application.pictures().background,
                                                  messages);
       }},
      {"new_user_3600",
       [&] {
         return std::make_unique<TAppNewUserDialog>(
             &frame, global, application.pictures().background, messages, false);
       }},
      {"first_start_3600",
       [&] {
         return std::make_unique<TAppNewUserDialog>(
             nullptr, global, application.pictures().background, messages, true);
       }},
      {"delete_user_3610",
       [&] {
         return std::make_unique<TAppDeleteUserDialog>(&frame, global,
                                                       application.pictures().background, messages);
       }},
  };
  for (const auto& [name, make] : dialogs) {
    std::unique_ptr<QDialog> dialog = make();
    ok = save(*dialog, dir, name) && ok;
    dialog->close();
  }
  // With an error code passed in, a failed removal does not throw, and it does not change the
  // result either.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return ok;
}

}  // namespace vocanto
