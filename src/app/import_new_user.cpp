#include "app/import_new_user.h"

#include <string>

#include "app/user_card_file.h"
#include "state/global.h"

namespace vocanto {

bool NewUserForImport(Global& g, const std::function<UserDialogEnd()>& runNewUserDialog,
                      Messages& messages) {
  const std::string previousFile = g.cardFileName;
  const std::string previousName = g.currentUserName;
  const std::int32_t previousNumber = g.userNumber;
  if (runNewUserDialog() != UserDialogEnd::ok) return false;
  // The dialog also closes with OK after refusing a name; then nobody new is current.
  const bool created = g.cardFileName != previousFile || g.currentUserName != previousName ||
                       g.userNumber != previousNumber;
  if (!created) return false;
  SwitchCardFile(g, previousFile, messages);
  return true;
}

}  // namespace vocanto
