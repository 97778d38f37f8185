#include "app/manage_users.h"

#include "app/startup.h"
#include "app/user_card_file.h"
#include "state/global.h"

namespace vocanto {

NewUserOutcome CreateUser(Global& g, std::string_view typed, Messages& messages) {
  const NewUserPlan plan = PlanNewUser(g, typed, messages);
  if (plan.outcome != NewUserOutcome::created) return plan.outcome;
  // Kept safe: when the cards in memory cannot be saved, they stay, and so does everything else.
  if (g.cardFileChanged && !g.cardFileName.empty() &&
      !SaveUserCardFile(g, g.cardFileName, messages)) {
    return NewUserOutcome::failed;
  }
  return MakeNewUser(g, plan, messages);
}

void ManageUsers(Global& g, UserDialogs& dialogs, Messages& messages) {
  // The user whose cards are in memory.
  std::int32_t loadedNumber = g.userNumber;
  std::string loadedFile = g.cardFileName;

  for (bool choosing = true; choosing;) {
    switch (dialogs.RunUsers()) {
      case UserDialogEnd::ok:
        dialogs.SetCaption(MainCaption(g));
        choosing = false;
        break;
      case UserDialogEnd::cancelled:
        return;
      case UserDialogEnd::newUser: {
        const std::int32_t before = g.userNumber;
        if (dialogs.RunNewUser() != UserDialogEnd::ok) {
          choosing = false;
          break;
        }
        dialogs.SetCaption(MainCaption(g));
        // A user was created: his (empty) cards are the ones in memory now.
        if (g.userNumber != before) {
          loadedNumber = g.userNumber;
          loadedFile = g.cardFileName;
        }
        break;
      }
      case UserDialogEnd::deleteUser:
        if (dialogs.RunDelete() != UserDialogEnd::ok) {
          choosing = false;
          break;
        }
        dialogs.SetCaption(MainCaption(g));
        break;
      case UserDialogEnd::other:
        break;
    }
  }

  if (g.userNumber != loadedNumber) {
    dialogs.SetWaitCursor(true);
    SwitchCardFile(g, loadedFile, messages);
    dialogs.SetWaitCursor(false);
  }
}

}  // namespace vocanto
