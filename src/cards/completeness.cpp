/*
 * Tests a text for blankness; an empty text is blank too.
 */
#include "cards/completeness.h"

namespace vocanto {

bool IsBlankCardText(std::string_view text) {
  return text.find_first_not_of(" ,/\t\n") == std::string_view::npos;
}

}  // namespace vocanto
